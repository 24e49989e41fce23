#include "platform/Form.h"
#include "platform/WindowPresenting.h"
#include "platform/qt/QtReach.h"
#include "tests/support/TestSteps.h"
#include "tests/support/XInput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A small window, so that full screen magnifies it on the test server's 1280 x 1024 screen:
// 6 times, at (40, 62).
constexpr int kWidth = 200;
constexpr int kHeight = 150;

class Board : public TForm
{
public:
    Board() : TForm(kWidth, kHeight, clBlack, "frames") {}
};

// What the X server shows of the window, read back from the server.
QImage OnServer(TForm& form)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(QtWidgetOf(form).winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the window should show, as the toolkit paints it: its client area, magnified and
// centred on black in full screen.
QImage Expected(TForm& form)
{
    return QtWidgetOf(form).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool ShowsItsFrame(TForm& form)
{
    const QImage shown = OnServer(form);
    return shown.size() == QtWidgetOf(form).size() && shown == Expected(form);
}

// A frame with something in every corner and in between, then a few pixels changed in it, as
// a tick changes a few scattered stars and a sprite.
void DrawFirstFrame(TCanvas& canvas)
{
    canvas.Brush.Color = RGB(20, 30, 60);
    canvas.FillRect({0, 0, kWidth, kHeight});
    canvas.Brush.Color = RGB(200, 40, 40);
    canvas.FillRect({10, 10, 60, 40});
    canvas.Pen.Color = RGB(250, 250, 0);
    canvas.MoveTo(0, kHeight - 1);
    canvas.LineTo(kWidth - 1, 0);
    canvas.Pixels(kWidth - 1, kHeight - 1) = clWhite;
    // As a handler's end does.
    PresentWindows();
}

void DrawNextFrame(TCanvas& canvas, int tick)
{
    for (int i = 0; i < 12; ++i) {
        canvas.Pixels((i * 37 + tick * 5) % kWidth, (i * 23 + tick * 3) % kHeight) = clWhite;
    }
    canvas.Brush.Color = RGB(40, 200, 40);
    canvas.FillRect({100 + tick, 90, 120 + tick, 110});
    PresentWindows();
}

void FillWhole(TCanvas& canvas, TColor colour)
{
    canvas.Brush.Color = colour;
    canvas.FillRect({0, 0, kWidth, kHeight});
    PresentWindows();
}

} // namespace

// The frames the X server shows are the windows' own, windowed and in full screen, frame after
// frame, and after another window covered part of them: the game's windows hand their frames
// to the server themselves, changed rectangles only.
TEST(ShownFramesOnDisplay, TheServerShowsEveryFrameWindowedInFullScreenAndAfterBeingCovered)
{
    XInput input;
    Board board;
    // On a local X server the windows hand their frames over in shared memory, bypassing the
    // toolkit's painting.
    EXPECT_TRUE(QtWidgetOf(board).Presented());
    int tick = 0;
    TestSteps steps;
    steps
        .Then(
            "the window", [] { return true; },
            [&] {
                DrawFirstFrame(board.Canvas());
                board.Show();
            })
        .Then(
            "the first frame on the server", [&] { return ShowsItsFrame(board); },
            [&] { DrawNextFrame(board.Canvas(), ++tick); })
        .Then(
            "the second frame on the server", [&] { return ShowsItsFrame(board); },
            [&] {
                const QPoint at = QtWidgetOf(board).mapToGlobal(QPoint(20, 20));
                input.ShowAnotherProgramOver(at.x(), at.y(), 120, 80);
            })
        .Then(
            "the window partly covered", [&] { return !ShowsItsFrame(board); },
            [&] { input.HideAnotherProgram(); })
        .Then(
            "the uncovered part shown again", [&] { return ShowsItsFrame(board); },
            [&] { board.SetFullScreen(true); })
        .Then(
            "the first full-screen frame on the server",
            [&] {
                return QtWidgetOf(board).size() == QSize(1280, 1024) &&
                       QtWidgetOf(board).Scale().Factor == 6 && ShowsItsFrame(board);
            },
            [&] { DrawNextFrame(board.Canvas(), ++tick); })
        .Then(
            "the next full-screen frame on the server", [&] { return ShowsItsFrame(board); },
            [&] { FillWhole(board.Canvas(), RGB(90, 0, 0)); })
        // Whole frames magnified, 4 MB each: more than the memory shared with the server holds
        // at once, so the later ones reuse it.
        .Then(
            "a whole red frame on the server", [&] { return ShowsItsFrame(board); },
            [&] { FillWhole(board.Canvas(), RGB(0, 90, 0)); })
        .Then(
            "a whole green frame on the server", [&] { return ShowsItsFrame(board); },
            [&] { FillWhole(board.Canvas(), RGB(0, 0, 90)); })
        .Then(
            "a whole blue frame on the server", [&] { return ShowsItsFrame(board); },
            [&] {
                DrawFirstFrame(board.Canvas());
                DrawNextFrame(board.Canvas(), ++tick);
            })
        .Then(
            "a whole frame again on the server", [&] { return ShowsItsFrame(board); },
            [&] {
                board.SetFullScreen(false);
                DrawNextFrame(board.Canvas(), ++tick);
            })
        .Then("the window again, with its latest frame", [&] {
            return QtWidgetOf(board).size() == QSize(kWidth, kHeight) && ShowsItsFrame(board);
        });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
}
