/*
 * Takes a running game to full screen with F11 and back to its window with Alt+Enter, judging each
 * state by what the X server reports. In between it checks that the pointer still maps to the
 * right view pixel and that the return question opens on top and can be answered without leaving
 * full screen.
 */
#include "tests/display/DisplayFixture.h"

#include <QScreen>

TEST_F(OnDisplay, F11FillsTheScreenWithTheGameAndAltEnterGivesTheWindowBack)
{
    // On the test server's 1280 x 1024 screen the view fits once: centred, unmagnified.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On that screen the origin is (240, 212), so view pixel (700, 300) lies at (940, 512) on the
    // screen.
    const QPoint origin((screen.width() - 800) / 2, (screen.height() - 600) / 2);
    unsigned long window = 0;
    XInput::WindowFacts windowed;
    TestSteps steps;
    StartGame(steps);
    steps
        .Then(
            "the game in its window", [] { return true; },
            [&] {
                window = QtWidgetOf(*Form1).winId();
                // Recorded before F11, as the last step compares the restored position with it.
                windowed = input.Facts(window);
                input.Key("F11");
            })
        .Then(
            "the game covering the screen",
            [&] {
                const XInput::WindowFacts facts = input.Facts(window);
                return facts.Viewable && facts.X == 0 && facts.Y == 0 &&
                       facts.Width == screen.width() && facts.Height == screen.height();
            },
            // A real pointer over the view aims at the view pixel under it.
            [&] { input.MoveTo(origin.x() + 700, origin.y() + 300); })
        .Then(
            "the cursor at view pixel (700, 300)",
            [] { return Form1->State.MouseX == 700 && Form1->State.MouseY == 300; },
            [this] { input.Key("Escape"); })
        .Then(
            // The question shows over the full screen, on top and with the focus, and works.
            "the question on top of the game",
            [&] {
                QMessageBox* box = ActiveBox(ReturnQuestion);
                // The emptiness check has to come first, because back() on an empty list is
                // undefined.
                return box != nullptr && !input.ViewableStack().empty() &&
                       input.ViewableStack().back() == box->winId();
            },
            [this] { input.Key("Escape"); })
        .Then(
            "the game again", [] { return Active(*Form1) && Form1->FullScreen(); },
            [this] { input.Key("alt+Return"); })
        .Then("the window where it stood", [&] {
            const XInput::WindowFacts facts = input.Facts(window);
            // The size limits must return too, not just the place and size.
            return facts.Viewable && facts.X == windowed.X && facts.Y == windowed.Y &&
                   facts.Width == 800 && facts.Height == 600 && facts.MinWidth == 800 &&
                   facts.MaxHeight == 600;
        });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
}
