/*
 * Puts an 800 x 600 form in full screen on the two test screens and checks its picture, the
 * mapping of mouse positions and the way back to a window. PatternForm supplies a picture in which
 * a shift by one pixel shows, and records the points its handlers get. The fixture shows the form,
 * reads its pixels by two routes and compares them with the form's own canvas, block by block.
 * Screen positions in the tests are written as margin plus factor times view pixel, such as 480 +
 * 2 * 700.
 */
#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/qt/QtReach.h"
#include "tests/fullscreen/LargeScreens.h"

#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace {

// A window of the game's size whose client area holds a pattern where every pixel differs
// from its neighbours, and that writes down the client points its handlers receive.
class PatternForm : public TForm
{
public:
    PatternForm() : TForm(800, 600, clBlack, "Узор")
    {
        TBitmap pattern;
        pattern.SetSize(800, 600);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                pattern.Canvas().Pixels(x, y) =
                    RGB(x % 256, y % 256, 1 + (x / 256) * 64 + (y / 256) * 16);
            }
        }
        Canvas().Draw(0, 0, pattern);
    }

    std::vector<TPoint> Downs;
    std::vector<TPoint> Moves;
    std::vector<TPoint> Wheels;

protected:
    void FormMouseDown(TMouseButton, TShiftState, int X, int Y) override
    {
        Downs.push_back({X, Y});
    }
    void FormMouseMove(TShiftState, int X, int Y) override { Moves.push_back({X, Y}); }
    void FormMouseWheel(TShiftState, int, TPoint MousePos, bool&) override
    {
        Wheels.push_back(MousePos);
    }
};

class FullScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so on other screens a test
        // reports the wrong setup and not a list of wrong pixels.
        ASSERT_TRUE(OnTheLargeScreens());
        form->Show();
    }

    QImage Shown()
    {
        // grab() has the widget paint into a pixmap of its own, apart from the backing store that
        // OnScreen reads. Format_RGB32 gives each pixel full alpha, as qRgb does, so the two
        // compare directly.
        return QtWidgetOf(*form).grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The window's own pixels once it has repainted itself whole, as the screen shows them.
    QImage OnScreen()
    {
        QWidget& widget = QtWidgetOf(*form);
        if (!QTest::qWaitForWindowExposed(&widget)) {
            return {};
        }
        // repaint() paints before it returns, whereas update() would only queue the painting and
        // leave older pixels in the store.
        widget.repaint();
        QBackingStore* store = widget.backingStore();
        // The store's paint device is a QImage only when the platform paints in memory; with
        // another device the cast gives null and the caller gets a null image.
        const auto* pixels =
            store != nullptr ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
        if (pixels == nullptr) {
            return {};
        }
        // The copy owns its pixels, so a later repaint of the store cannot change a picture
        // already taken.
        return pixels->copy(widget.rect()).convertToFormat(QImage::Format_RGB32);
    }

    // Whether the shown picture holds the client area magnified by the factor with its
    // top-left pixel at the origin, every view pixel a full square block.
    ::testing::AssertionResult ShowsMagnified(const QImage& shown, int factor, QPoint origin)
    {
        // The steps take a sample of the view, up to x = 798 and y = 595, but each sampled pixel
        // is checked over its whole block. With factor 2 and origin (480, 200), view pixel (3, 7)
        // covers (486, 214) to (487, 215).
        for (int y = 0; y < 600; y += 7) {
            for (int x = 0; x < 800; x += 3) {
                const TColor expected = form->Canvas().Pixels(x, y);
                const QRgb want = qRgb(RedOf(expected), GreenOf(expected), BlueOf(expected));
                for (int dy = 0; dy < factor; ++dy) {
                    for (int dx = 0; dx < factor; ++dx) {
                        const QPoint at = origin + QPoint(x * factor + dx, y * factor + dy);
                        if (shown.pixel(at) != want) {
                            return ::testing::AssertionFailure()
                                   << "view pixel (" << x << ", " << y << ") shows " << std::hex
                                   << shown.pixel(at) << " at (" << std::dec << at.x() << ", "
                                   << at.y() << ")";
                        }
                    }
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    void Press(QPoint area)
    {
        QTest::mousePress(&QtWidgetOf(*form), Qt::LeftButton, Qt::NoModifier, area);
        QTest::mouseRelease(&QtWidgetOf(*form), Qt::LeftButton, Qt::NoModifier, area);
    }

    TFormPtr<PatternForm> form = CreateForm<PatternForm>();
};

} // namespace

TEST_F(FullScreen, TheViewFillsTheScreenAtTheLargestWholeFactorCentredOnBlack)
{
    struct Case
    {
        QScreen* screen;
        int factor;
        QPoint origin;
    };
    // On 2560 x 1600 the height allows 1600 / 600 = 2 whole times, which leaves margins of (2560 -
    // 1600) / 2 = 480 and (1600 - 1200) / 2 = 200. On 1920 x 1080 the factor is 1, with margins of
    // 560 and 240.
    const Case cases[] = {
        {LargeScreen(), 2, {480, 200}},
        {WideScreen(), 1, {560, 240}},
    };
    for (const auto& c : cases) {
        // Each case enters full screen from the windowed state, so the second does not start from
        // the first one's mode on the other screen.
        form->SetFullScreen(false);
        QtWidgetOf(*form).setScreen(c.screen);
        form->SetFullScreen(true);
        const QRect screen = c.screen->geometry();
        EXPECT_EQ(QtWidgetOf(*form).geometry(), screen);

        // On the screen and in a grab of the window, which are painted by different paths.
        for (const QImage& shown : {OnScreen(), Shown()}) {
            ASSERT_EQ(shown.size(), screen.size());
            EXPECT_TRUE(ShowsMagnified(shown, c.factor, c.origin)) << c.factor;
            const QRect view(c.origin, QSize(800, 600) * c.factor);
            // The second and third points touch the view's corners from outside: for the first
            // case (479, 199) and (2080, 1400), as QRect's bottomRight is the last pixel inside. A
            // view one pixel too large would colour them.
            for (const QPoint border :
                 {QPoint(0, 0), view.topLeft() - QPoint(1, 1), view.bottomRight() + QPoint(1, 1),
                  QPoint(screen.width() - 1, screen.height() - 1),
                  QPoint(view.left(), screen.height() - 1)}) {
                EXPECT_EQ(shown.pixel(border), qRgb(0, 0, 0)) << border.x() << ", " << border.y();
            }
        }
    }
}

TEST_F(FullScreen, MousePositionsMapBackToViewPixels)
{
    QtWidgetOf(*form).setScreen(LargeScreen());
    form->SetFullScreen(true);
    Press({480, 200});
    Press({481, 201});
    // This is (2079, 1399), the last screen pixel of the last view pixel's block. Together with
    // the presses on both corners of the first block it catches a rounding error at either end.
    Press({480 + 2 * 799 + 1, 200 + 2 * 599 + 1});
    Press({480 + 2 * 123, 200 + 2 * 45 + 1});
    // A point on the border counts as the nearest pixel of the view.
    Press({10, 1590});
    // Only x lies outside the view: (2559 - 480) / 2 = 1039 comes down to 799, while y keeps its
    // (700 - 200) / 2 = 250.
    Press({2559, 700});
    const std::vector<std::pair<int, int>> expected = {{0, 0},    {0, 0},   {799, 599},
                                                       {123, 45}, {0, 599}, {799, 250}};
    // Fatal, because the loop below indexes Downs by the length of the expected list.
    ASSERT_EQ(form->Downs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(form->Downs[i].X, expected[i].first) << i;
        EXPECT_EQ(form->Downs[i].Y, expected[i].second) << i;
    }

    QTest::mouseMove(&QtWidgetOf(*form), {480 + 2 * 700, 200 + 2 * 300});
    ASSERT_FALSE(form->Moves.empty());
    EXPECT_EQ(form->Moves.back().X, 700);
    EXPECT_EQ(form->Moves.back().Y, 300);

    const QPointF at(480 + 2 * 400, 200 + 2 * 100);
    QWheelEvent wheel(at, QtWidgetOf(*form).mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent calls the handler before it returns, so the recorded point can be read at once.
    QCoreApplication::sendEvent(&QtWidgetOf(*form), &wheel);
    ASSERT_EQ(form->Wheels.size(), 1u);
    EXPECT_EQ(form->Wheels[0].X, 400);
    EXPECT_EQ(form->Wheels[0].Y, 100);
}

TEST_F(FullScreen, DrawingShowsMagnifiedAndTheModeOutlivesHideAndShow)
{
    QtWidgetOf(*form).setScreen(LargeScreen());
    form->SetFullScreen(true);
    form->Hide();
    form->Show();
    EXPECT_TRUE(form->FullScreen());
    EXPECT_EQ(QtWidgetOf(*form).geometry(), LargeScreen()->geometry());

    form->Canvas().Pixels(10, 20) = clYellow;
    for (const QImage& shown : {OnScreen(), Shown()}) {
        // View pixel (10, 20) starts at 480 + 20 = 500 and 200 + 40 = 240; these are two opposite
        // corners of its 2 x 2 block.
        for (const QPoint at : {QPoint(500, 240), QPoint(501, 241)}) {
            EXPECT_EQ(shown.pixel(at), qRgb(255, 255, 0));
        }
    }
}

TEST_F(FullScreen, BackToTheWindowAtItsSizeAndPlace)
{
    const QRect windowed = QtWidgetOf(*form).geometry();
    form->SetFullScreen(true);
    form->SetFullScreen(false);
    EXPECT_FALSE(form->FullScreen());
    EXPECT_EQ(QtWidgetOf(*form).geometry(), windowed);
    // Equal minimum and maximum sizes are what keep the window from being resized, so both have to
    // be back after full screen.
    EXPECT_EQ(QtWidgetOf(*form).minimumSize(), QSize(800, 600));
    EXPECT_EQ(QtWidgetOf(*form).maximumSize(), QSize(800, 600));
    EXPECT_TRUE(ShowsMagnified(Shown(), 1, {0, 0}));
    // In the window a point reaches the handler unchanged; a factor or margin left over from full
    // screen would show here.
    Press({30, 40});
    ASSERT_EQ(form->Downs.size(), 1u);
    EXPECT_EQ(form->Downs[0].X, 30);
    EXPECT_EQ(form->Downs[0].Y, 40);
}
