// The Win32 backend under Wine, on a private X server with a window manager: what its windows
// show is read back from the X server, and they are driven by real keys and clicks.

#include "platform/win32/KeyMapping.h"
#include "platform/win32/ViewFit.h"
#include "platform/win32/Win32Backend.h"
#include "platform/win32/Win32Window.h"
#include "tests/windows/support/WineDesktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the backend from its arithmetic up to live windows. Tables of cases run KeyOf and FitView
// without a window; the fixtures after them open windows, message boxes and controls and drive
// them with input from outside or through the backend's own calls. One Win32Backend serves every
// fixture, while each test has its own Heard, which records what it is told as strings. Input and
// drawing take effect later, so tests act and then poll with WaitUntil. A box blocks its caller,
// so its answer is queued before it opens.
struct KeyCase
{
    std::uint32_t windowsKey;
    std::uint32_t scanCode;
    bool extended;
    int virtualKey;
};

class KeyMapping : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyMapping, GivesTheProgramsKey)
{
    const KeyCase& key = GetParam();
    EXPECT_EQ(KeyOf(key.windowsKey, key.scanCode, key.extended).virtualKey, key.virtualKey);
    // The Windows key is passed on unchanged even where the program's key comes from the place or
    // is 0: 'Z' at scan code 0x11 gives virtualKey 'W' and keyCode 'Z'.
    EXPECT_EQ(KeyOf(key.windowsKey, key.scanCode, key.extended).keyCode, key.windowsKey);
}

// The extended flag has to count as well as the scan code: 0x20 is D's place when plain, but with
// the flag it belongs to key 0xad, which must give 0 and not 'D'.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapping,
    ::testing::Values(
        // QWERTY's W A S D where they are, whatever letter the layout puts there: AZERTY's Z
        // on W's place, Q on A's; the Russian layout's letters (Ц Ф Ы В) have other keys.
        KeyCase{'W', 0x11, false, 'W'}, KeyCase{'Z', 0x11, false, 'W'},
        KeyCase{'Q', 0x1e, false, 'A'}, KeyCase{0xdb, 0x1f, false, 'S'},
        KeyCase{'D', 0x20, false, 'D'}, KeyCase{'P', 0x19, false, 'P'},
        KeyCase{'C', 0x2e, false, 'C'}, KeyCase{'M', 0x32, false, 'M'},
        // Everything else by Windows' own key, whose codes are the program's.
        KeyCase{0x25, 0x4b, true, 0x25}, KeyCase{0x26, 0x48, true, 0x26},
        KeyCase{0x0d, 0x1c, false, 0x0d}, KeyCase{0x0d, 0x1c, true, 0x0d},
        KeyCase{0x1b, 0x01, false, 0x1b}, KeyCase{0x20, 0x39, false, 0x20},
        KeyCase{0x13, 0x45, false, 0x13}, KeyCase{0x7a, 0x57, false, 0x7a},
        KeyCase{'5', 0x06, false, '5'}, KeyCase{0x10, 0x2a, false, 0x10},
        KeyCase{0x12, 0x38, false, 0x12}, KeyCase{0x2d, 0x52, true, 0x2d},
        // Keys the program has no code for.
        KeyCase{0x5b, 0x5b, true, 0}, KeyCase{0xad, 0x20, true, 0}, KeyCase{0xba, 0x27, false, 0}));

// A screen size with the whole factor and the centred rectangle expected for a 640 x 480 view.
struct FitCase
{
    int screenWidth;
    int screenHeight;
    int factor;
    Rect shown;
};

class FullScreenFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FullScreenFit, TakesTheLargestWholeFactorCentred)
{
    const FitCase& fit = GetParam();
    const ViewFit got = FitView(640, 480, fit.screenWidth, fit.screenHeight);
    EXPECT_EQ(got.factor, fit.factor);
    EXPECT_EQ(got.shown, fit.shown);
    // Three whole magnified pixels in from the left edge starts the view's column 3, whatever the
    // factor.
    EXPECT_EQ(got.ViewX(got.shown.left + fit.factor * 3), 3);
    // The bottom edge is exclusive, so the row above it is the last one shown and belongs to the
    // view's last row.
    EXPECT_EQ(got.ViewY(got.shown.bottom - 1), 479);
}

// The smaller quotient decides: 1920 / 640 is 3 but 1080 / 480 is 2, so the picture is 1280 x 960
// with margins of 320 and 60. For 1279 the spare 639 columns are odd, and the left margin rounds
// down to 319.
INSTANTIATE_TEST_SUITE_P(Screens, FullScreenFit,
                         ::testing::Values(FitCase{640, 480, 1, {0, 0, 640, 480}},
                                           FitCase{1920, 1080, 2, {320, 60, 1600, 1020}},
                                           FitCase{2560, 1600, 3, {320, 80, 2240, 1520}},
                                           FitCase{1279, 1024, 1, {319, 272, 959, 752}},
                                           FitCase{3840, 2160, 4, {640, 120, 3200, 2040}}));

// What the backend told a window, in order.
class Heard : public WindowEvents, public ProgramEvents
{
public:
    void MouseDown(TMouseButton button, TShiftState, int x, int y) override
    {
        Add("down " + std::to_string(button) + " " + Point(x, y));
    }
    void MouseUp(TMouseButton button, TShiftState, int x, int y) override
    {
        Add("up " + std::to_string(button) + " " + Point(x, y));
    }
    // Only the latest position is kept, so the number of moves on the way does not matter to a
    // test.
    void MouseMove(TShiftState, int x, int y) override { lastMove = {x, y}; }
    bool MouseWheel(TShiftState, int delta, TPoint at) override
    {
        Add("wheel " + std::to_string(delta) + " " + Point(at.X, at.Y));
        return true;
    }
    void MouseWheelDown(TShiftState, TPoint) override { Add("notch down"); }
    void KeyDown(int virtualKey, TShiftState) override { Add("key " + std::to_string(virtualKey)); }
    void KeyPress(char32_t key) override { Add("char " + std::to_string(key)); }
    bool Closing() override
    {
        Add("closing");
        return mayClose;
    }
    void Shown(bool shown) override { Add(shown ? "shown" : "hidden"); }
    // Counted rather than recorded, and nothing is presented in reply, so a test that sees its
    // picture again knows the window redrew it by itself.
    void NeedsWholeView() override { ++wholeViews; }

    void KeyWentDown(int virtualKey, std::uint32_t) override
    {
        Add("went down " + std::to_string(virtualKey));
    }
    void KeyWentUp(int virtualKey) override { Add("went up " + std::to_string(virtualKey)); }
    void FocusCame() override { Add("focus came"); }
    void FocusLeft() override { Add("focus left"); }
    void EndingAsked(int signal) override { Add("ending " + std::to_string(signal)); }

    bool Has(const std::string& event) const
    {
        // Compares whole strings: "key 27" does not match "went down 27".
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Whether the events came in this order, others between them.
    bool InOrder(const std::vector<std::string>& wanted) const
    {
        auto at = events.begin();
        for (const std::string& event : wanted) {
            // Each search starts behind the previous match, so "a", "c", "b" holds {"a", "b"} but
            // not {"b", "a"}.
            at = std::find(at, events.end(), event);
            if (at == events.end()) {
                return false;
            }
            // Steps past the match; otherwise one event could stand for two equal ones wanted in a
            // row.
            ++at;
        }
        return true;
    }

    // Every event told, for a failure's message.
    std::string Told() const
    {
        std::string told;
        for (const std::string& event : events) {
            told += event + "; ";
        }
        return told;
    }

    std::vector<std::string> events;
    // Starts outside any view, so a wait for a position cannot succeed before a move has come.
    TPoint lastMove{-1, -1};
    int wholeViews = 0;
    // What Closing answers; a test sets it to false to refuse.
    bool mayClose = true;

private:
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void Add(const std::string& event) { events.push_back(event); }
};

Win32Backend& TheWin32Backend()
{
    // Lives as long as the process, across tests. What a test leaves queued or beating can
    // therefore still run after its locals are gone.
    static Win32Backend backend;
    return backend;
}

// A picture whose every pixel differs from its neighbours, so that a shift shows.
PixelBuffer Pattern(int width, int height, std::uint32_t seed)
{
    PixelBuffer pattern(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A step right adds 7919 and a step down 104729, modulo 2^24, so direct neighbours
            // differ; with seed 1, pixel (1, 0) is 7920, or 0xff001ef0. The sum is unsigned, so it
            // may wrap. Two seeds less than 2^24 apart give pictures that differ at every pixel.
            pattern.Row(y)[x] = 0xff000000u | ((static_cast<std::uint32_t>(x) * 7919u +
                                                static_cast<std::uint32_t>(y) * 104729u + seed) &
                                               0x00ffffffu);
        }
    }
    return pattern;
}

class Win32Windows : public ::testing::Test
{
protected:
    Win32Windows() { backend.Listen(heard); }

    // Returns once the window is in front, since real keys go to the foreground window. The caller
    // owns the window; held in a local of the test, it is destroyed before heard, to which it
    // reports.
    std::unique_ptr<BackendWindow> Open(int width = 320, int height = 200)
    {
        auto window = backend.OpenWindow(width, height, "Зорванта: окно", heard);
        window->Show();
        const HWND handle = HandleOf(*window);
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == handle; }));
        return window;
    }
    static HWND HandleOf(BackendWindow& window)
    {
        // The cast is unchecked and holds because the windows here come from the Win32Backend.
        return static_cast<Win32Window&>(window).Handle();
    }

    // Held as the interface, so tests use what the program uses; HandleOf is the way down to
    // Win32.
    Backend& backend = TheWin32Backend();
    Heard heard;
};

TEST_F(Win32Windows, OpenCentredOfFixedSizeWithTheirCaption)
{
    const auto window = Open(320, 200);
    const HWND handle = HandleOf(*window);
    RECT client{};
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    // Neither a maximize box nor a sizing frame: a person cannot change the size, only minimize.
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    wchar_t caption[64] = {};
    GetWindowTextW(handle, caption, 64);
    EXPECT_EQ(std::wstring(caption), L"Зорванта: окно");
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame{};
    GetWindowRect(handle, &frame);
    // Compares the centres of the whole frame and of the work area, which leaves out the taskbar.
    // The 2 pixels allow for halves lost in rounding.
    EXPECT_NEAR((frame.left + frame.right) / 2, (area.left + area.right) / 2, 2);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (area.top + area.bottom) / 2, 2);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(WaitUntil([&] { return heard.Has("shown") && heard.wholeViews > 0; }));
}

TEST_F(Win32Windows, ShowWhatIsPresentedInTheChangedRectanglesOnly)
{
    const auto window = Open(320, 200);
    const HWND handle = HandleOf(*window);
    const PixelBuffer first = Pattern(320, 200, 1);
    const Rect whole = first.Whole();
    window->Present(first, {&whole, 1});
    ASSERT_TRUE(ShowsPixels(handle, first));

    // A second picture presented in two rectangles: the rest of the window keeps the first.
    const PixelBuffer second = Pattern(320, 200, 99);
    // Edges are right and bottom exclusive, so the second rectangle reaches exactly into the
    // window's last corner.
    const Rect changed[] = {{10, 20, 50, 60}, {300, 190, 320, 200}};
    window->Present(second, changed);
    // The first picture with the second copied into the two rectangles. The seeds make the
    // pictures differ everywhere, so a backend that drew more than it was given would fail.
    PixelBuffer expected = first;
    for (const Rect& part : changed) {
        for (int y = part.top; y < part.bottom; ++y) {
            for (int x = part.left; x < part.right; ++x) {
                expected.Row(y)[x] = second.At(x, y);
            }
        }
    }
    EXPECT_TRUE(ShowsPixels(handle, expected));
}

TEST_F(Win32Windows, FullScreenMagnifiesCrispOnBlackAndTellsClicksInViewPixels)
{
    const auto window = Open(320, 200);
    const HWND handle = HandleOf(*window);
    const PixelBuffer view = Pattern(320, 200, 7);
    const Rect whole = view.Whole();
    window->Present(view, {&whole, 1});
    window->SetFullScreen(true);
    EXPECT_TRUE(window->FullScreen());
    // The screen is 1280 × 1024: four times the view, 1280 × 800, with 112 rows of black
    // above and below.
    const auto shows = [&] {
        const PixelBuffer screen = ScreenPixels();
        // Until the screen has the expected size the answer is no, which also keeps the reads
        // below inside the picture.
        if (screen.Width() != 1280 || screen.Height() != 1024) {
            return false;
        }
        // Every third pixel is enough: columns 0, 3, 6 and 9 fall on offsets 0, 3, 2 and 1 of a
        // four pixel block, so every offset gets looked at.
        for (int y = 0; y < 1024; y += 3) {
            for (int x = 0; x < 1280; x += 3) {
                const bool inView = y >= 112 && y < 912;
                const Pixel wanted = inView ? view.At(x / 4, (y - 112) / 4) : 0xff000000u;
                if (screen.At(x, y) != wanted) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(WaitUntil(shows));

    // Lands inside a magnified pixel, not on its edge: (402, 315) gives 402 / 4 = 100 and (315 -
    // 112) / 4 = 50.
    ClickScreen(4 * 100 + 2, 112 + 4 * 50 + 3);
    EXPECT_TRUE(WaitUntil([&] { return heard.InOrder({"down 0 100,50", "up 0 100,50"}); }));

    window->SetFullScreen(false);
    EXPECT_FALSE(window->FullScreen());
    RECT client{};
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    // The test has presented nothing since before full screen, so the window must bring the
    // picture back from what it holds.
    EXPECT_TRUE(ShowsPixels(handle, view));
}

TEST_F(Win32Windows, TellKeysToTheProgramThenTheWindowLettersByPlace)
{
    const auto window = Open();
    PressKeys("w Escape Return");
    EXPECT_TRUE(WaitUntil([&] {
        // For each key the program hears first, then the window gets the key and its character,
        // then the release. W is key 87, and its character is the lower case 119.
        return heard.InOrder({"went down 87", "key 87", "char 119", "went up 87", "went down 27",
                              "key 27", "char 27", "went up 27", "went down 13", "key 13",
                              "char 13", "went up 13"});
    }));
    const std::optional<std::bitset<256>> down = backend.KeyCodesDown();
    ASSERT_TRUE(down.has_value());
    // The release has been heard by now, so the key's bit must be clear again.
    EXPECT_FALSE(down->test('W'));
}

TEST_F(Win32Windows, TellTheMouseInClientPixelsAndTheWheelByNotches)
{
    const auto window = Open();
    const HWND handle = HandleOf(*window);
    const POINT at = ScreenPointOf(handle, 40, 30);
    MovePointer(at.x, at.y);
    EXPECT_TRUE(WaitUntil([&] { return heard.lastMove.X == 40 && heard.lastMove.Y == 30; }));
    // X numbers the right button 3 and a wheel step down 5. Windows measures one notch as 120,
    // negative towards the user.
    ClickScreen(at.x, at.y, 3);
    ClickScreen(at.x, at.y, 5);
    EXPECT_TRUE(WaitUntil([&] {
        return heard.InOrder({"down 1 40,30", "up 1 40,30", "wheel -120 40,30", "notch down"});
    }));
}

TEST_F(Win32Windows, HideTheCursorOverTheViewWhenAsked)
{
    const auto window = Open();
    const HWND handle = HandleOf(*window);
    window->SetCursorShown(false);
    const POINT at = ScreenPointOf(handle, 60, 60);
    // Windows asks for the cursor when the pointer moves over a window, so a move follows each
    // change of the setting.
    MovePointer(at.x, at.y);
    EXPECT_TRUE(WaitUntil([] { return GetCursor() == nullptr; }));
    window->SetCursorShown(true);
    MovePointer(at.x + 5, at.y + 5);
    EXPECT_TRUE(WaitUntil([] { return GetCursor() != nullptr; }));
}

TEST_F(Win32Windows, CloseOnlyWhenTheirOwnerLets)
{
    const auto window = Open();
    heard.mayClose = false;
    window->Close();
    // Checked without waiting: Close has to ask the owner before it returns.
    EXPECT_TRUE(heard.Has("closing"));
    EXPECT_TRUE(window->Visible());
    heard.mayClose = true;
    // The close mark, as the window manager passes it on.
    PressKeys("alt+F4");
    // The keys travel through the window manager, so this closing has to be waited for, unlike the
    // refused one above.
    EXPECT_TRUE(WaitUntil([&] { return !window->Visible(); }));
    EXPECT_TRUE(heard.Has("hidden"));
}

TEST_F(Win32Windows, TellTheProgramWhenAnotherTakesTheFocus)
{
    const auto window = Open();
    EXPECT_TRUE(WaitUntil([&] { return backend.Active(); }));
    // Another program's window in front: Wine's own Notepad.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION other{};
    // An array and not a literal, because CreateProcessW may write into its command line.
    wchar_t line[] = L"notepad.exe";
    ASSERT_NE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &other),
              FALSE);
    EXPECT_TRUE(WaitUntil([&] { return heard.Has("focus left"); })) << heard.Told();
    EXPECT_FALSE(backend.Active());
    TerminateProcess(other.hProcess, 0);
    CloseHandle(other.hThread);
    CloseHandle(other.hProcess);
    window->Show();
    EXPECT_TRUE(WaitUntil([&] {
        // Opening the window may have brought the focus once already; the order makes sure that it
        // came again after it left.
        return heard.InOrder({"focus left", "focus came"});
    })) << heard.Told();
}

TEST_F(Win32Windows, FindTheProgramsFolder)
{
    wchar_t file[MAX_PATH] = {};
    // A null module stands for the running executable.
    GetModuleFileNameW(nullptr, file, MAX_PATH);
    EXPECT_EQ(backend.ProgramFolder(), std::filesystem::path(file).parent_path());
    // Ties the test to the name of its own executable, which has to change along with it.
    EXPECT_TRUE(std::filesystem::exists(backend.ProgramFolder() / "test_windows_BackendTest.exe"));
}

class Win32Beats : public Win32Windows
{
};

TEST_F(Win32Beats, KeepComingInsideABoxOpenedByAnother)
{
    int slow = 0;
    int slowInBox = 0;
    int fast = 0;
    int fastInBox = 0;
    TModalResult answer = mrNone;
    MessageBoxRequest request{
        "Вопрос", "Выйти в меню?", mtConfirmation, {{"&Yes", mrYes}, {"&No", mrNo}}, mrNo};
    // Ten beats of 24 inside the box take about 240, enough for the beat of 100 to come again
    // before the box is closed. The count is compared for equality, so CloseBox is called once.
    backend.StartBeat(24, [&] {
        ++fast;
        if (backend.BoxOpen()) {
            ++fastInBox;
            if (fastInBox == 10) {
                backend.CloseBox(1, mrYes);
            }
        }
    });
    backend.StartBeat(100, [&] {
        // A box opened inside its beat: the box's loop beats again, this beat too (the face
        // keeps a timer from firing inside its own handler).
        ++slow;
        if (backend.BoxOpen()) {
            ++slowInBox;
        }
        // Only the first slow beat opens the box. Those that come while it is open just count, or
        // boxes would pile up.
        if (slow == 1) {
            answer = backend.RunMessageBox(1, request);
        }
    });
    EXPECT_TRUE(WaitUntil([&] { return answer != mrNone && slow >= 2; }));
    // The beats hold references to this test's locals, and the backend outlives them, so both must
    // stop before the test returns.
    backend.StopBeat(24);
    backend.StopBeat(100);
    EXPECT_EQ(answer, mrYes);
    EXPECT_GE(fastInBox, 10);
    EXPECT_GE(slowInBox, 1);
    EXPECT_FALSE(backend.BoxOpen());
}

TEST_F(Win32Beats, RunLaterActionsInTheirOrderAndAfterTheirDelay)
{
    std::vector<int> ran;
    // Queued first but delayed longest, so it has to run last; the two without a delay keep the
    // order in which they were queued.
    backend.RunLater([&] { ran.push_back(3); }, 150);
    backend.RunLater([&] { ran.push_back(1); }, 0);
    backend.RunLater([&] { ran.push_back(2); }, 0);
    EXPECT_TRUE(WaitUntil([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// How a box is answered, and what it answers.
struct Answering
{
    const char* how;
    std::function<void(Backend&, HWND box)> answer;
    TModalResult result;
};

// Carries a parameter for the table of answers, but serves plain tests too; those must not call
// GetParam.
class Win32Boxes : public Win32Windows, public ::testing::WithParamInterface<Answering>
{
protected:
    // The box's windows of a kind, by their texts.
    static std::vector<std::wstring> Texts(HWND box, const wchar_t* kind)
    {
        std::vector<std::wstring> texts;
        // Walks the direct children, comparing class names without regard to case. Texts longer
        // than 255 characters are cut.
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            if (_wcsicmp(name, kind) == 0) {
                wchar_t text[256] = {};
                GetWindowTextW(child, text, 256);
                texts.emplace_back(text);
            }
        }
        return texts;
    }
    static HWND BoxInFront()
    {
        HWND front = GetForegroundWindow();
        wchar_t name[32] = {};
        GetClassNameW(front, name, 32);
        // "#32770" is the window class of Windows dialogs. With no window in front the name stays
        // empty and the result is null.
        return std::wstring(name) == L"#32770" ? front : nullptr;
    }
    // Answers the box about to open once it is in front, from the box's own loop, which
    // alone hands its keys to it as a dialog's. Should the answer not close it, it is closed
    // with mrNone, which no test expects, rather than left open for ever.
    void AnswerLater(int boxId, std::function<void(HWND box)> answer, int looks = 500)
    {
        Backend* seam = &backend;
        // Looks every 20 ms and queues itself again with one look fewer, so 500 looks give the box
        // about ten seconds to come to the front. The lambda is mutable so that the answer can be
        // moved on to the next look.
        backend.RunLater(
            [this, seam, boxId, answer = std::move(answer), looks]() mutable {
                const HWND box = BoxInFront();
                if (box == nullptr && looks > 0) {
                    AnswerLater(boxId, std::move(answer), looks - 1);
                    return;
                }
                if (box == nullptr) {
                    // No box came to the front, so the one with this id is closed and the caller's
                    // blocked call can return.
                    seam->CloseBox(boxId, mrNone);
                    return;
                }
                answer(box);
                // Queued after the answer has returned, so its ten seconds start there. It
                // captures the backend and not the fixture, since the test may be over when it
                // runs; by then the box is normally gone and nothing happens.
                seam->RunLater(
                    [seam, boxId, box] {
                        if (IsWindow(box) != FALSE && IsWindowVisible(box) != FALSE) {
                            seam->CloseBox(boxId, mrNone);
                        }
                    },
                    10000);
            },
            20);
    }
};

TEST_P(Win32Boxes, AnswerAsAPersonWould)
{
    const auto window = Open();
    const MessageBoxRequest request{"Подтверждение",
                                    "Начать новую игру?",
                                    mtConfirmation,
                                    {{"&Yes", mrYes}, {"&No", mrNo}},
                                    mrNo};
    // Queued first, because RunMessageBox does not return until the box is answered. The id 5 is
    // also the one that the "closed from outside" case closes.
    AnswerLater(5, [this](HWND box) { GetParam().answer(backend, box); });
    const TModalResult result = backend.RunMessageBox(5, request);
    EXPECT_EQ(result, GetParam().result) << GetParam().how;
    EXPECT_FALSE(backend.BoxOpen());
}

// The first button starts with the focus: Enter gives mrYes, and one Tab leads to the second. Esc
// gives mrNo, while the close mark gives mrCancel, which no button here has.
INSTANTIATE_TEST_SUITE_P(
    Answers, Win32Boxes,
    ::testing::Values(
        Answering{"Enter on the keyboard", [](Backend&, HWND) { PressKeys("Return"); }, mrYes},
        Answering{"Esc on the keyboard", [](Backend&, HWND) { PressKeys("Escape"); }, mrNo},
        Answering{"the second button's mnemonic", [](Backend&, HWND) { PressKeys("alt+n"); }, mrNo},
        Answering{"Tab to the second button and Space",
                  [](Backend&, HWND) { PressKeys("Tab space"); }, mrNo},
        Answering{"the close mark",
                  [](Backend&, HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); },
                  mrCancel},
        Answering{"Enter pressed by the program",
                  [](Backend& backend, HWND) { backend.PressBoxKey(13); }, mrYes},
        Answering{"Esc pressed by the program",
                  [](Backend& backend, HWND) { backend.PressBoxKey(27); }, mrNo},
        Answering{"closed from outside", [](Backend& backend, HWND) { backend.CloseBox(5, mrOk); },
                  mrOk}));

TEST_F(Win32Boxes, ShowTheirTextsAndButtonsCentredOverTheProgram)
{
    const auto window = Open(400, 300);
    const MessageBoxRequest request{
        "Ошибка", "Не удаётся загрузить data/menu/menu.bmp", mtError, {{"OK", mrOk}}, mrOk};
    std::vector<std::wstring> statics;
    std::vector<std::wstring> buttons;
    std::wstring caption(64, L'\0');
    RECT box{};
    // The texts and the place can be read only while the box is open, so this copies them out and
    // then presses Enter to let the call below return.
    AnswerLater(2, [&](HWND front) {
        statics = Texts(front, L"Static");
        buttons = Texts(front, L"Button");
        // The buffer is cut to the length read; its trailing zeros would otherwise make the
        // comparison fail.
        caption.resize(static_cast<std::size_t>(GetWindowTextW(front, caption.data(), 64)));
        GetWindowRect(front, &box);
        backend.PressBoxKey(13);
    });
    EXPECT_EQ(backend.RunMessageBox(2, request), mrOk);
    EXPECT_EQ(caption, L"Ошибка");
    // Searches for the message, so that other static controls in the box do no harm.
    EXPECT_NE(std::find(statics.begin(), statics.end(), L"Не удаётся загрузить data/menu/menu.bmp"),
              statics.end());
    EXPECT_EQ(buttons, std::vector<std::wstring>{L"OK"});
    RECT frame{};
    GetWindowRect(HandleOf(*window), &frame);
    EXPECT_NEAR((box.left + box.right) / 2, (frame.left + frame.right) / 2, 2);
}

TEST_F(Win32Boxes, NestInsideEachOtherTheInnerReturningFirst)
{
    const auto window = Open();
    const MessageBoxRequest outer{
        "Вопрос", "Выйти в меню?", mtConfirmation, {{"&Yes", mrYes}, {"&No", mrNo}}, mrNo};
    const MessageBoxRequest inner{"Сведения", "Пауза", mtInformation, {{"OK", mrOk}}, mrOk};
    std::vector<std::string> order;
    // Runs inside the outer box's loop and opens the inner box there. Closing box 10 first only
    // settles its answer; its call returns after the Enter that ends box 11 has unwound the inner
    // loop.
    AnswerLater(10, [&](HWND) {
        AnswerLater(11, [&](HWND) {
            // The outer box is answered while the inner one is open: it returns after it.
            backend.CloseBox(10, mrYes);
            backend.PressBoxKey(13);
        });
        order.push_back("inner " + std::to_string(backend.RunMessageBox(11, inner)));
    });
    order.push_back("outer " + std::to_string(backend.RunMessageBox(10, outer)));
    // mrOk is 1 and mrYes is 6.
    EXPECT_EQ(order, (std::vector<std::string>{"inner 1", "outer 6"}));
}

TEST_F(Win32Boxes, TakeTheEditedTextOnOkAndKeepItOnEsc)
{
    const auto window = Open();
    std::string name = "Игрок";
    // The letters replace the whole old name, which holds only if the box opens with its text
    // selected.
    AnswerLater(3, [](HWND) { PressKeys("a c e Return"); });
    EXPECT_TRUE(backend.RunInputBox(3, "Рекорд", "Ваше имя:", name));
    EXPECT_EQ(name, "ace");

    AnswerLater(4, [](HWND) { PressKeys("z e d Escape"); });
    EXPECT_FALSE(backend.RunInputBox(4, "Рекорд", "Ваше имя:", name));
    // The letters typed before Esc must not reach the caller's string.
    EXPECT_EQ(name, "ace");
}

TEST_F(Win32Boxes, TellKeysToTheProgramWhileOpen)
{
    const auto window = Open();
    const MessageBoxRequest request{
        "Вопрос", "Выйти?", mtConfirmation, {{"&Yes", mrYes}, {"&No", mrNo}}, mrNo};
    AnswerLater(6, [](HWND) { PressKeys("Escape"); });
    EXPECT_EQ(backend.RunMessageBox(6, request), mrNo);
    // The release of the key may come after the box has closed, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return heard.InOrder({"went down 27", "went up 27"}); }));
    // The box's key is not the window's.
    EXPECT_FALSE(heard.Has("key 27"));
}

TEST_F(Win32Boxes, EndWithTheLoopsWhenTheProgramEnds)
{
    const auto window = Open();
    const MessageBoxRequest request{
        "Вопрос", "Выйти?", mtConfirmation, {{"&Yes", mrYes}, {"&No", mrNo}}, mrNo};
    TModalResult result = mrNone;
    backend.RunLater([&] {
        // Queued before the box opens, as the next call blocks. When it runs, EndLoop has to end
        // both the box's loop, with mrCancel, and the outer RunLoop, which returns the 4.
        backend.RunLater([&] { backend.EndLoop(4); }, 200);
        result = backend.RunMessageBox(7, request);
    });
    EXPECT_EQ(backend.RunLoop(), 4);
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(backend.BoxOpen());
}

class Win32Controls : public Win32Windows
{
};

TEST_F(Win32Controls, ComboBoxTellsOnlyAPersonsChanges)
{
    const auto window = Open(400, 300);
    int changes = 0;
    const ControlPlace place{{20, 20, 220, 44}, 10, false, 0x00203040};
    const auto combo = backend.OpenComboBox(*window, place, [&] { ++changes; });
    combo->SetItems({"Низкая", "Средняя", "Высокая"});
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Средняя");
    // Setting a text equal to an item selects that item; any other text is kept with index -1.
    // None of these calls may reach the callback.
    combo->SetText("Высокая");
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->SetText("Своя");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(changes, 0);

    // A keystroke in its text, then a choice from its list with the keyboard.
    const POINT field = ScreenPointOf(HandleOf(*window), 60, 32);
    // Ctrl+A selects the old text, so the x replaces it instead of joining it.
    Xdotool("mousemove " + std::to_string(field.x) + " " + std::to_string(field.y) +
            " click 1 key --delay 30 ctrl+a type x");
    EXPECT_TRUE(WaitUntil([&] { return combo->Text() == "x" && changes > 0; }));
    EXPECT_EQ(combo->ItemIndex(), -1);
    // Remembered so that the next wait asks for a change made by the choice, not by the typing.
    const int typed = changes;
    // Alt+Down opens the list. The text x matches no item, so the index starts at -1 and two steps
    // down lead to item 1.
    PressKeys("alt+Down Down Down Return");
    EXPECT_TRUE(WaitUntil([&] { return combo->Text() == "Средняя" && changes > typed; }));
    EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(Win32Controls, CheckBoxTurnsWithAClickAndKeepsItsColour)
{
    const auto window = Open(400, 300);
    const ControlPlace place{{20, 80, 220, 100}, 10, true, 0x00ffffff};
    const auto check = backend.OpenCheckBox(*window, place);
    check->SetCaption("Музыка");
    // Blue 0x40, green 0x20 and red 0x10, which reads back as the pixel 0xff102040.
    check->SetColor(0x00402010);
    check->SetChecked(true);
    EXPECT_TRUE(check->Checked());
    // Its background outside the box and the caption is the colour given (0x00BBGGRR).
    EXPECT_TRUE(
        WaitUntil([&] { return ClientPixels(HandleOf(*window)).At(215, 82) == 0xff102040u; }));
    // Near the left end and at half the height of the control, where its box is.
    const POINT box = ScreenPointOf(HandleOf(*window), 27, 90);
    ClickScreen(box.x, box.y);
    EXPECT_TRUE(WaitUntil([&] { return !check->Checked(); }));
}

} // namespace
