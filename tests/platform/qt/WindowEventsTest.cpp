/*
 * Drives a window through Qt events and its own calls, and checks what its handlers were told and
 * what its widget shows. RecordingForm appends a line to Log for each handler it overrides, so
 * comparing the whole log checks order and also that nothing extra ran. The drawing tests go the
 * other way: they draw on the form's canvas, mostly followed by PresentWindows, and read pixels
 * from the widget's View or from a grab. Hidden and shown phases alternate there, because a frame
 * drawn while hidden must appear as soon as the window shows.
 */
#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/WindowPresenting.h"
#include "platform/qt/QtReach.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that writes down which handlers ran, in order.
class RecordingForm : public TForm
{
public:
    RecordingForm() : TForm(200, 100, clBlack, "Запись") {}

    std::vector<std::string> Log;
    // Makes FormCloseQuery leave through Abort(), without touching its bool parameter.
    bool AbortCloseQuery = false;
    bool HandleWheel = false;
    // Overwritten by both presses and releases, so a test has to read it before the next button
    // event.
    TShiftState LastShift = 0;

protected:
    void FormCloseQuery(bool&) override
    {
        Log.push_back("closequery");
        if (AbortCloseQuery) {
            Abort();
        }
    }
    void FormClose() override { Log.push_back("close"); }
    void FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        LastShift = Shift;
        Log.push_back("down " + std::to_string(Button) + " " + std::to_string(X) + "," +
                      std::to_string(Y));
    }
    void FormMouseUp(TMouseButton Button, TShiftState Shift, int, int) override
    {
        LastShift = Shift;
        Log.push_back("up " + std::to_string(Button));
    }
    void FormMouseWheel(TShiftState, int WheelDelta, TPoint, bool& Handled) override
    {
        // Logged before Handled is set, so a turn is in the log even when the handler claims it.
        Log.push_back("wheel " + std::to_string(WheelDelta));
        Handled = HandleWheel;
    }
    void FormMouseWheelDown(TShiftState, TPoint, bool&) override { Log.push_back("wheeldown"); }
    // The key is logged as its character code in decimal: Escape is "key 27" and a small a is "key
    // 97".
    void FormKeyPress(char32_t& Key) override { Log.push_back("key " + std::to_string(Key)); }
};

// Delivers one vertical wheel turn, with delta in Qt's angle units, where 120 is a full notch and
// negative is downward. sendEvent runs the handlers before it returns, so the log is complete
// afterwards and the event may live on the stack.
void Turn(QWidget& widget, int delta)
{
    QWheelEvent event(QPointF(10, 10), widget.mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(WindowEvents, WheelReportsEveryTurnAndEachFullDownwardNotchOnce)
{
    struct Case
    {
        std::vector<int> deltas;
        std::vector<std::string> log;
    };
    // Downward turns add up until they reach a notch: four times -30 gives one "wheeldown", after
    // the fourth "wheel -30", and -240 gives two at once. An upward notch has no such second
    // entry, and a zero turn reaches no handler.
    const Case cases[] = {
        {{120}, {"wheel 120"}},
        {{-120}, {"wheel -120", "wheeldown"}},
        {{-240}, {"wheel -240", "wheeldown", "wheeldown"}},
        // A high-resolution wheel: four small turns make one notch.
        {{-30, -30, -30, -30}, {"wheel -30", "wheel -30", "wheel -30", "wheel -30", "wheeldown"}},
        {{0}, {}},
    };
    for (const auto& c : cases) {
        // A new form for each case keeps any part of a notch left from one case out of the next.
        auto form = CreateForm<RecordingForm>();
        for (int delta : c.deltas) {
            Turn(QtWidgetOf(*form), delta);
        }
        EXPECT_EQ(form->Log, c.log) << "first delta " << c.deltas.front();
    }
}

TEST(WindowEvents, HandledWheelEventGivesNoDownwardNotch)
{
    auto form = CreateForm<RecordingForm>();
    // A handled turn stops after FormMouseWheel; the same -120 unhandled would also log
    // "wheeldown".
    form->HandleWheel = true;
    Turn(QtWidgetOf(*form), -120);
    EXPECT_EQ(form->Log, std::vector<std::string>{"wheel -120"});
}

TEST(WindowEvents, MouseButtonsCarryTheLeftButtonInTheShiftState)
{
    auto form = CreateForm<RecordingForm>();
    form->Show();
    QTest::mousePress(&QtWidgetOf(*form), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_TRUE(form->LastShift & ssLeft);
    EXPECT_EQ(form->Log.back(), "down 0 30,40");
    QTest::mouseRelease(&QtWidgetOf(*form), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    // On release the shift state describes the buttons still down, so the left button is already
    // gone from it.
    EXPECT_FALSE(form->LastShift & ssLeft);
    EXPECT_EQ(form->Log.back(), "up 0");
}

TEST(WindowEvents, CharacterKeysAndEscapeArePressesArrowsAreNot)
{
    auto form = CreateForm<RecordingForm>();
    form->Show();
    QTest::keyClick(&QtWidgetOf(*form), Qt::Key_Escape);
    QTest::keyClick(&QtWidgetOf(*form), Qt::Key_Left);
    QTest::keyClick(&QtWidgetOf(*form), Qt::Key_A, Qt::NoModifier);
    // The arrow was sent between the other two keys, so a key press made from it would appear in
    // the middle of this list.
    EXPECT_EQ(form->Log, (std::vector<std::string>{"key 27", "key 97"}));
}

TEST(WindowEvents, CloseQueryCanCancelTheClose)
{
    auto form = CreateForm<RecordingForm>();
    form->Show();
    form->AbortCloseQuery = true;
    form->Close();
    EXPECT_TRUE(form->Visible());
    // The abort stops the close before FormClose, so there is no "close" entry and the window
    // stays visible.
    EXPECT_EQ(form->Log, std::vector<std::string>{"closequery"});

    form->AbortCloseQuery = false;
    form->Close();
    EXPECT_FALSE(form->Visible());
    // The log still holds the first attempt, so the second one adds only the last two entries.
    EXPECT_EQ(form->Log, (std::vector<std::string>{"closequery", "closequery", "close"}));
}

TEST(WindowEvents, CaptionCursorAndSizeAreTheWindowsOwn)
{
    auto form = CreateForm<RecordingForm>();
    form->SetCaption("Zorvanta: ПАУЗА");
    EXPECT_EQ(QtWidgetOf(*form).windowTitle().toStdString(), "Zorvanta: ПАУЗА");
    form->SetCursor(crNone);
    EXPECT_EQ(QtWidgetOf(*form).cursor().shape(), Qt::BlankCursor);
    form->SetCursor(1);
    EXPECT_EQ(QtWidgetOf(*form).cursor().shape(), Qt::ArrowCursor);
    // Equal minimum and maximum sizes keep the window at the 200 by 100 given to its constructor.
    EXPECT_EQ(QtWidgetOf(*form).minimumSize(), QSize(200, 100));
    EXPECT_EQ(QtWidgetOf(*form).maximumSize(), QSize(200, 100));
}

// A window's timer keeps drawing its frames while the window is hidden; each shows the last one
// drawn the moment it shows, and a grab of it shows it too, though no frame is read meanwhile.
TEST(WindowEvents, AFrameDrawnWhileHiddenShowsWithTheWindow)
{
    auto form = CreateForm<RecordingForm>();
    TBitmap frame;
    frame.SetSize(200, 100);
    // Paints the whole bitmap one colour, copies it to the window's canvas and presents. Every
    // call uses a colour different from the one before, so a stale frame fails the next check.
    const auto drawFrame = [&](TColor colour) {
        frame.Canvas().Brush.Color = colour;
        frame.Canvas().FillRect({0, 0, 200, 100});
        form->Canvas().Draw(0, 0, frame);
        // As a handler's end does.
        PresentWindows();
    };
    drawFrame(RGB(255, 0, 0));
    // Two frames go by before the first Show; yellow has to win over the red one.
    drawFrame(clYellow);
    form->Show();
    EXPECT_EQ(QtWidgetOf(*form).View().pixelColor(10, 10), QColor(255, 255, 0));
    drawFrame(RGB(0, 255, 0));
    EXPECT_EQ(QtWidgetOf(*form).View().pixelColor(10, 10), QColor(0, 255, 0));
    form->Hide();
    drawFrame(RGB(0, 0, 255));
    // The window is still hidden here: the grab has to bring the blue frame into the widget
    // without a Show.
    EXPECT_EQ(QtWidgetOf(*form).grab().toImage().pixelColor(10, 10), QColor(0, 0, 255));
    // Another frame after the grab checks that grabbing does not stop later hidden frames from
    // arriving.
    drawFrame(RGB(255, 0, 0));
    form->Show();
    EXPECT_EQ(QtWidgetOf(*form).View().pixelColor(10, 10), QColor(255, 0, 0));
}

// A menu draws pictures on a bitmap, and the bitmap on its window, every tick, hidden or not:
// the window shows the last frame drawn the moment it shows, and a grab of it shows it too, as
// the pictures were when the frame was drawn.
TEST(WindowEvents, ABitmapOfPicturesDrawnWhileHiddenShowsWithTheWindow)
{
    auto form = CreateForm<RecordingForm>();
    TBitmap background;
    background.SetSize(200, 100);
    background.Canvas().Brush.Color = RGB(0, 0, 255);
    background.Canvas().FillRect({0, 0, 200, 100});
    // A red square in a white border, which is the sprite's transparent colour.
    TBitmap sprite;
    sprite.SetSize(20, 20);
    sprite.Canvas().Brush.Color = clWhite;
    sprite.Canvas().FillRect({0, 0, 20, 20});
    sprite.Canvas().Brush.Color = RGB(255, 0, 0);
    sprite.Canvas().FillRect({5, 5, 15, 15});
    sprite.Transparent = true;
    TBitmap frame;
    frame.SetSize(200, 100);
    // The background goes first and wipes the sprite's previous position. The coloured square
    // starts 5 pixels into the sprite, so with spriteX 50 it runs from column 55 up to 65, and
    // from row 45 up to 55.
    const auto drawFrame = [&](int spriteX) {
        frame.Canvas().Draw(0, 0, background);
        frame.Canvas().Draw(spriteX, 40, sprite);
        form->Canvas().Draw(0, 0, frame);
        PresentWindows();
    };
    // Row 50 crosses the middle of the square, so only the column has to be chosen.
    const auto colourAt = [](const QImage& image, int x) { return image.pixelColor(x, 50); };
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor lime(0, 255, 0);

    drawFrame(10);
    drawFrame(50);
    // The sprite turns green after the frame: the frame drawn keeps it red.
    sprite.Canvas().Brush.Color = RGB(0, 255, 0);
    sprite.Canvas().FillRect({5, 5, 15, 15});
    form->Show();
    const QImage first = QtWidgetOf(*form).View();
    // Column 60 is inside the square of the second frame, 20 was inside that of the first, and 52
    // lies in the border. Red at 60 shows that repainting the sprite did not reach back into a
    // frame already drawn.
    EXPECT_EQ(colourAt(first, 60), red);
    EXPECT_EQ(colourAt(first, 20), blue);
    EXPECT_EQ(colourAt(first, 52), blue) << "the sprite's border is transparent";

    drawFrame(70);
    EXPECT_EQ(colourAt(QtWidgetOf(*form).View(), 80), lime);
    form->Hide();
    drawFrame(90);
    const QImage grabbed = QtWidgetOf(*form).grab().toImage();
    // The sprite now sits at 90, so its square covers column 100, while column 60 from the earlier
    // frame is background again.
    EXPECT_EQ(colourAt(grabbed, 100), lime);
    EXPECT_EQ(colourAt(grabbed, 60), blue);

    drawFrame(130);
    form->Show();
    EXPECT_EQ(colourAt(QtWidgetOf(*form).View(), 140), lime);
    EXPECT_EQ(colourAt(QtWidgetOf(*form).View(), 100), blue);
    // Shown, the next frame replaces the one drawn from pictures wherever it differs.
    drawFrame(170);
    EXPECT_EQ(colourAt(QtWidgetOf(*form).View(), 180), lime);
    EXPECT_EQ(colourAt(QtWidgetOf(*form).View(), 140), blue);
    // The bitmap's own pixels are read last, to check that they match what the window shows.
    EXPECT_EQ(static_cast<TColor>(frame.Canvas().Pixels(180, 50)), RGB(0, 255, 0));
}

TEST(WindowEvents, HiddenWindowKeepsWhatItsCanvasDrew)
{
    auto form = CreateForm<RecordingForm>();
    // A single pixel is set directly on the canvas, with no PresentWindows call after it.
    form->Canvas().Pixels(5, 6) = clYellow;
    form->Show();
    form->Hide();
    form->Show();
    EXPECT_EQ(static_cast<TColor>(form->Canvas().Pixels(5, 6)), clYellow);
    // The canvas and the widget are checked separately: the pixel must survive hiding in the first
    // and also be painted by the second.
    const QImage shown = QtWidgetOf(*form).grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 6), QColor(255, 255, 0));
}
