#include "tests/display/DisplayFixture.h"

#include <cstdint>
#include <string>

namespace {

bool Paused()
{
    return !Form1->Timer1.Enabled() && Form1->Caption() == "Zorvanta: ПАУЗА" &&
           Form1->Cursor() == 1;
}

// The pause sign is in the frame: a pixel of its picture, away from its transparent colour,
// shows where the picture is drawn.
bool PauseSignShown()
{
    TBitmap& sign = Form1->State.PauseImage;
    const TColor transparent = sign.Canvas().Pixels(0, sign.Height() - 1);
    for (int x = 0; x < sign.Width(); ++x) {
        const TColor pixel = sign.Canvas().Pixels(x, sign.Height() / 2);
        if (pixel != transparent) {
            return Form1->State.BackBuffer.Canvas().Pixels(250 + x, 400 + sign.Height() / 2) ==
                   pixel;
        }
    }
    return false;
}

bool Running()
{
    return Form1->Timer1.Enabled() && !Form1->State.PauseRequested &&
           Form1->Caption() == "Zorvanta: ИГРА" && Form1->Cursor() == crNone;
}

} // namespace

TEST_F(OnDisplay, PAndPauseKeysPauseAndResumeTheGameWhateverTheLayout)
{
    struct Case
    {
        const char* layout;
        const char* key;
    };
    const Case cases[] = {{"us", "p"}, {"ru", "Cyrillic_ze"}, {"fr", "p"}, {"us", "Pause"}};
    TestSteps start;
    StartGame(start);
    ASSERT_TRUE(start.RunToEnd()) << start.Failure();

    for (const auto& c : cases) {
        const std::string name = std::string(c.layout) + " " + c.key;
        input.SetLayout(c.layout);
        TestSteps steps;
        steps
            .Then(
                "the game running", [] { return Running(); }, [&] { input.Key(c.key); })
            .Then(
                name + " pausing", [] { return Paused(); }, [&] { input.Key(c.key); })
            .Then(name + " resuming", [] { return Running(); });
        EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
    }
    input.SetLayout("us");
}

TEST_F(OnDisplay, AnotherProgramTakingTheFocusPausesTheGame)
{
    TestSteps steps;
    StartGame(steps);
    steps
        .Then(
            "the game running", [] { return Running(); }, [this] { input.FocusAnotherProgram(); })
        .Then("the game paused, with its sign", [] { return Paused(); })
        .Then(
            // Back in the game it stays paused until resumed, as after a wheel notch.
            "the pause sign shown", [] { return PauseSignShown(); },
            [this] { ClickAt(*Form1, 400, 100); })
        .Then(
            "the focus back in the paused game", [] { return Active(*Form1) && Paused(); },
            [this] { ClickAt(*Form1, 400, 100, 5); })
        .Then("the wheel resuming", [] { return Running(); });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
}

TEST_F(OnDisplay, TheProgramsOwnWindowsAndQuestionsPauseNothing)
{
    // The focus goes from the menu to the game window, to the question and back; the game
    // runs throughout.
    std::int32_t ticks = 0;
    const auto ticking = [&ticks](int more) {
        return [&ticks, more] { return Form1->State.TickCount >= ticks + more && Running(); };
    };
    const auto count = [&ticks] { ticks = Form1->State.TickCount; };
    TestSteps steps;
    StartGame(steps);
    steps
        .Then(
            "the game started", [] { return true; }, count)
        .Then("the game ticking on in its window", ticking(30), [this] { input.Key("Escape"); })
        .Then(
            "the question with the focus", [] { return ActiveBox(ReturnQuestion) != nullptr; },
            count)
        .Then("the game ticking on under the question", ticking(30),
              [this] { input.Key("Escape"); })
        .Then(
            "the question answered", [] { return Active(*Form1); }, count)
        .Then("the game ticking on after it", ticking(30));
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
    EXPECT_FALSE(Form1->State.PauseRequested);
}
