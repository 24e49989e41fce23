/*
 * Checks which rectangles and pixels a form hands its window, and at what moments. The fixture
 * puts a recording backend in use and then creates a form on it, so the form's window appends each
 * present to a list instead of only ignoring it. Tests draw 4 x 4 red squares on the blue 40 x 30
 * canvas through a mouse event, a timer, a queued action or a direct call, then read that list.
 * They clear it between steps, so a size of one means a single present since the last clearing.
 */
#include "platform/DrawingShortcuts.h"
#include "platform/Form.h"
#include "platform/RunLater.h"
#include "platform/Timer.h"
#include "platform/WindowPresenting.h"
#include "platform/null/NullBackend.h"
#include "platform/null/NullWindows.h"
#include "tests/support/LoopWithNet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// What the windows hand their backend to show, and when: after every handler, timer firing and
// action run later, each shown window presents the rectangles its canvas changed.

namespace {

// One present of a window: the rectangles, and the view's pixels then.
struct Presented
{
    std::vector<Rect> rects;
    PixelBuffer view;
};

// A null window that keeps what it is presented.
class RecordingWindow final : public BackendWindow
{
public:
    RecordingWindow(WindowEvents& events, int& shown) : events(events), window_(events, shown) {}

    void Show() override { window_.Show(); }
    void Hide() override { window_.Hide(); }
    bool Visible() const override { return window_.Visible(); }
    void Close() override { window_.Close(); }
    void SetCaption(const std::string& caption) override { window_.SetCaption(caption); }
    void SetCursorShown(bool shown) override { window_.SetCursorShown(shown); }
    void SetFullScreen(bool fullScreen) override { window_.SetFullScreen(fullScreen); }
    bool FullScreen() const override { return window_.FullScreen(); }
    void Present(const PixelBuffer& view, std::span<const Rect> changed) override
    {
        // The span only refers to the caller's rectangles, so they are copied into a vector that
        // can still be read after the call returns.
        presents.push_back({{changed.begin(), changed.end()}, view});
    }

    // Public, so that a test can raise events on the form as a real window would.
    WindowEvents& events;
    std::vector<Presented> presents;

private:
    NullWindow window_;
};

class RecordingBackend final : public NullBackend
{
public:
    std::unique_ptr<BackendWindow> OpenWindow(int, int, const std::string&,
                                              WindowEvents& events) override
    {
        auto window = std::make_unique<RecordingWindow>(events, shown_);
        // The caller owns the window; this bare pointer is good only as long as that owner keeps
        // it.
        last = window.get();
        return window;
    }

    RecordingWindow* last = nullptr;

private:
    int shown_ = 0;
};

class DrawingForm : public TForm
{
public:
    DrawingForm() : TForm(40, 30, RGB(0, 0, 255), "Кадры") {}

    // A red square at (x, y) on the window's canvas.
    void Square(int x, int y)
    {
        Canvas().Brush.Color = RGB(255, 0, 0);
        // Right and bottom are exclusive: Square(10, 12) fills columns 10 to 13 and rows 12 to 15,
        // the area {10, 12, 14, 16}.
        Canvas().FillRect({x, y, x + 4, y + 4});
    }

protected:
    void FormMouseDown(TMouseButton, TShiftState, int X, int Y) override { Square(X, Y); }
};

// True when each pixel of the area lies in at least one rectangle, so several may cover it
// jointly. Rectangles reaching beyond the area still pass, which is why a test of a partial
// present also checks that the whole view is not covered.
bool Covers(const std::vector<Rect>& rects, const Rect& area)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            bool covered = false;
            for (const Rect& rect : rects) {
                covered = covered || rect.Contains(x, y);
            }
            if (!covered) {
                return false;
            }
        }
    }
    return true;
}

constexpr Pixel kRed = 0xffff0000u;
constexpr Pixel kBlue = 0xff0000ffu;

class Presenting : public ::testing::Test
{
protected:
    Presenting() : previous_(BackendInUse())
    {
        // Must come before the form is created: creating it opens its window through the backend
        // in use, and that call sets `last`.
        UseBackend(&backend);
        form = CreateForm<DrawingForm>();
        window = backend.last;
    }
    ~Presenting() override
    {
        // The form goes first, while the backend that opened its window is still the one in use.
        form.reset();
        UseBackend(previous_);
    }

    // The window shown, and what it was presented on the way cleared.
    void ShowAfresh()
    {
        form->Show();
        window->presents.clear();
    }

    Backend* previous_;
    RecordingBackend backend;
    TFormPtr<DrawingForm> form;
    RecordingWindow* window = nullptr;
};

} // namespace

TEST_F(Presenting, AShownWindowFirstPresentsItsWholeViewInItsColour)
{
    form->Show();
    ASSERT_EQ(window->presents.size(), 1u);
    const Presented& first = window->presents.front();
    EXPECT_TRUE(Covers(first.rects, {0, 0, 40, 30}));
    EXPECT_EQ(first.view.At(0, 0), kBlue);
    EXPECT_EQ(first.view.At(39, 29), kBlue);
}

TEST_F(Presenting, WhatAHandlerATimerOrALaterActionDrawsIsPresentedAfterIt)
{
    struct Case
    {
        const char* what;
        std::function<void()> draw;
        Rect drawn;
    };
    TTimer timer;
    const Case cases[] = {
        {"a handler", [&] { window->events.MouseDown(mbLeft, 0, 10, 12); }, {10, 12, 14, 16}},
        {"a timer",
         [&] {
             timer.OnTimer = [&] { form->Square(20, 4); };
             timer.Fire();
         },
         {20, 4, 24, 8}},
        {"a later action",
         [&] {
             // The square is queued ahead of the action that ends the loop, so it is drawn before
             // the loop stops.
             RunLoopWithNet([&] {
                 RunLater([&] { form->Square(2, 20); });
                 RunLater([] { TheBackend().EndLoop(0); });
             });
         },
         {2, 20, 6, 24}},
    };
    for (const Case& c : cases) {
        // The form is shared by all cases and keeps its earlier squares, so the list has to start
        // empty for each.
        ShowAfresh();
        c.draw();
        ASSERT_EQ(window->presents.size(), 1u) << c.what;
        const Presented& shown = window->presents.front();
        EXPECT_TRUE(Covers(shown.rects, c.drawn)) << c.what;
        // Only about what changed: not the whole view.
        EXPECT_FALSE(Covers(shown.rects, {0, 0, 40, 30})) << c.what;
        EXPECT_EQ(shown.view.At(c.drawn.left, c.drawn.top), kRed) << c.what;
    }
}

TEST_F(Presenting, AHiddenWindowPresentsNothingAndShowsWhatItDrewOnceShown)
{
    TTimer timer;
    timer.OnTimer = [&] { form->Square(8, 8); };
    timer.Fire();
    EXPECT_TRUE(window->presents.empty());
    form->Show();
    ASSERT_EQ(window->presents.size(), 1u);
    EXPECT_EQ(window->presents.front().view.At(8, 8), kRed);

    // Drawn outside every handler, it waits for the next present.
    window->presents.clear();
    form->Square(30, 20);
    EXPECT_TRUE(window->presents.empty());
    PresentWindows();
    ASSERT_EQ(window->presents.size(), 1u);
    EXPECT_TRUE(Covers(window->presents.front().rects, {30, 20, 34, 24}));
    // Nothing more changed, nothing more to present.
    PresentWindows();
    EXPECT_EQ(window->presents.size(), 1u);
}

TEST_F(Presenting, TheWholeViewWhenTheWindowAsksAndWithTheShortcutsOff)
{
    ShowAfresh();
    form->Square(4, 4);
    // The square was drawn outside a handler and is still waiting; this one present carries it
    // along with the rest of the view.
    window->events.NeedsWholeView();
    ASSERT_EQ(window->presents.size(), 1u);
    EXPECT_TRUE(Covers(window->presents.front().rects, {0, 0, 40, 30}));
    EXPECT_EQ(window->presents.front().view.At(4, 4), kRed);

    SetDrawingShortcuts(false);
    window->presents.clear();
    window->events.MouseDown(mbLeft, 0, 30, 20);
    // Switched back on before the assertions, since a failing ASSERT leaves the test at once and
    // the setting would stay off for later tests.
    SetDrawingShortcuts(true);
    ASSERT_EQ(window->presents.size(), 1u);
    EXPECT_TRUE(Covers(window->presents.front().rects, {0, 0, 40, 30}));
}
