#include "tests/display/DisplayFixture.h"

#include <QPointer>
#include <QTest>

TEST_F(OnManagedDisplay, AMinimisedBoxGoesWithItsWindowAndComesBackAboveIt)
{
    // The player minimises the box from its frame: the game window it blocks goes with it, and
    // when the player brings the game back (Alt+Tab, with no task bar) the box is above it,
    // with the keys, and answers.
    TestSteps start;
    StartGame(start);
    ASSERT_TRUE(start.RunToEnd()) << start.Failure();
    const unsigned long game = QtWidgetOf(*Form1).winId();
    for (const BoxOpening& box : EveryBox()) {
        QPointer<QWidget> dialog;
        TestSteps steps;
        if (!Form1->Visible()) {
            StartGame(steps);
        }
        steps
            .Then(
                box.name + ": the game running",
                [] { return Active(*Form1) && Form1->Timer1.Enabled(); }, box.open)
            .Then(
                box.name + " with the focus", [&] { return (dialog = ActiveDialog()) != nullptr; },
                [&] {
                    box.shown();
                    input.Minimise(dialog->winId());
                })
            .Then(
                "the game window minimised with " + box.name,
                [&] {
                    return dialog != nullptr && !input.Facts(dialog->winId()).Viewable &&
                           !input.Facts(game).Viewable;
                },
                [this] { input.Key("alt+Tab"); })
            .Then(
                box.name + " back above the game with the focus",
                [&] {
                    return dialog != nullptr && input.Facts(dialog->winId()).Viewable &&
                           input.Facts(game).Viewable && input.StandsAbove(dialog->winId(), game) &&
                           input.FocusedWindow() == dialog->winId();
                },
                [&] { input.Key(box.answer); })
            .Then(box.name + " answered", [&] {
                return !DialogOpen() && Active(box.toMenu ? static_cast<TForm&>(*Form2)
                                                          : static_cast<TForm&>(*Form1));
            });
        EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
    }
}

TEST_F(OnManagedDisplay, AKeyLetGoAsABoxClosesIsNotHeldAfterwards)
{
    // A quick Esc, pressed and let go within milliseconds, closes the defeat message as it goes
    // down; its release goes to the message's window, on its way out, and reaches no window of
    // the program. Once the menu has the focus, Esc is not held.
    constexpr int Runs = 6;
    for (int run = 1; run <= Runs; ++run) {
        TestSteps steps;
        StartGame(steps);
        steps
            .Then(
                "the game", [] { return true; }, [] { LoseAtTheNextTick(); })
            .Then(
                "the defeat message", [] { return ActiveBox(DefeatMessage) != nullptr; },
                [this] { input.Tap("Escape"); })
            .Then("the menu with the focus", [] { return Active(*Form2) && !Form1->Visible(); });
        ASSERT_TRUE(steps.RunToEnd()) << "run " << run << ": " << steps.Failure();
        EXPECT_TRUE(QTest::qWaitFor([] { return !IsKeyDown(VK_ESCAPE); }, 5000))
            << "Esc still held after run " << run;
    }

    // In the next game W moves the ship, and asks nothing.
    TestSteps steps;
    StartGame(steps);
    steps
        .Then(
            "the game", [] { return true; }, [this] { Hold("w"); })
        .Then(
            "the ship moving up, with no question asked",
            [] { return Form1->State.PlayerY <= 720 && !DialogOpen(); }, [this] { Release("w"); });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
}
