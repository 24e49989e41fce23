#include "tests/display/DisplayFixture.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <ostream>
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

namespace {

// How the game stands when a dialog opens over it.
enum class Standing { Running, FullScreen, Frozen, PausedByThePlayer };
enum class Box { Question, CodePrompt, Defeat };
// Where the player is left once the dialog is answered.
enum class Outcome { NewGameRuns, NewGamePaused, GameRuns, GameFrozen, PausedWhileAway };

struct FocusLossCase
{
    const char* name;
    Standing standing;
    Box box;
    // The key that answers the dialog once the player is back; none: the dialog is closed by
    // its close button while the focus is still away.
    const char* answer;
    Outcome outcome;
};

void PrintTo(const FocusLossCase& c, std::ostream* out)
{
    *out << c.name;
}

// Another program takes the focus while one of the program's dialogs is open; the player comes
// back to it and answers it. The game goes on under the dialog as it would with the player
// there, and is left in no pause the player did not ask for.
class FocusLossUnderADialog : public OnDisplay, public ::testing::WithParamInterface<FocusLossCase>
{
protected:
    // Thirty more ticks of a game that runs, unpaused.
    std::function<bool()> RunsOn()
    {
        return [this] {
            if (!Running()) {
                ticks_ = Form1->State.TickCount;
                return false;
            }
            return Form1->State.TickCount >= ticks_ + 30;
        };
    }
    std::function<void()> CountFromHere()
    {
        return [this] { ticks_ = Form1->State.TickCount; };
    }

private:
    std::int32_t ticks_ = 0;
};

bool Frozen()
{
    return !Form1->Timer1.Enabled() && !Form1->State.PauseRequested &&
           Form1->Caption() == "Zorvanta: ИГРА" && Form1->Cursor() == crNone;
}

} // namespace

TEST_P(FocusLossUnderADialog, LeavesNoPauseThePlayerDidNotAskFor)
{
    const FocusLossCase& c = GetParam();
    QPointer<QWidget> dialog;
    TestSteps steps;
    StartGame(steps);
    switch (c.standing) {
    case Standing::Running:
        break;
    case Standing::FullScreen:
        steps.Then(
            "the game", [] { return true; }, [this] { input.Key("F11"); });
        steps.Then("the game in full screen", [] { return Form1->FullScreen() && Active(*Form1); });
        break;
    case Standing::Frozen:
        steps.Then(
            "the game", [] { return true; }, [this] { Hold("c"); });
        steps.Then(
            "the game frozen by C", [] { return Frozen(); }, [this] { Release("c"); });
        break;
    case Standing::PausedByThePlayer:
        steps.Then(
            "the game", [] { return true; }, [this] { input.Key("p"); });
        steps.Then("the game paused by P", [] { return Paused(); });
        break;
    }
    switch (c.box) {
    case Box::Question:
        steps.Then(
            "the game before the question", [] { return true; }, [this] { input.Key("Escape"); });
        break;
    case Box::CodePrompt:
        steps.Then(
            "the game before the prompt", [] { return true; }, [this] { Hold("Insert"); });
        break;
    case Box::Defeat:
        steps.Then(
            "the game before the defeat", [] { return true; }, [] { LoseAtTheNextTick(); });
        break;
    }
    steps
        .Then(
            "the dialog with the focus", [&] { return (dialog = ActiveDialog()) != nullptr; },
            [&] {
                if (c.box == Box::CodePrompt) {
                    Release("Insert");
                }
                input.FocusAnotherProgram();
            })
        .Then(
            "another program with the focus", [] { return !ApplicationActive(); }, CountFromHere());
    if (c.box == Box::Question && c.standing != Standing::Frozen &&
        c.standing != Standing::PausedByThePlayer) {
        // The game runs on under the question, as it does with the player there.
        steps.Then("the game running on under the question", RunsOn());
    }
    if (c.answer == nullptr) {
        steps
            .Then(
                "the dialog still open", [&] { return dialog != nullptr; },
                [&] { input.PressCloseButton(dialog->winId()); })
            // The game goes on, and the focus being away, pauses now.
            .Then("the game paused with the focus still away",
                  [] { return Paused() && !ApplicationActive() && !DialogOpen(); });
    } else {
        steps
            .Then(
                "the dialog still open", [&] { return dialog != nullptr; },
                [&] {
                    const QPoint at = dialog->mapToGlobal(QPoint(dialog->width() / 2, 5));
                    input.Click(at.x(), at.y());
                })
            .Then(
                "the player back at the dialog",
                [&] { return dialog != nullptr && QApplication::activeWindow() == dialog; },
                [&] { input.Key(c.answer); })
            .Then(
                "the dialog answered", [] { return !DialogOpen(); }, CountFromHere());
    }
    switch (c.outcome) {
    case Outcome::NewGameRuns:
    case Outcome::NewGamePaused:
        steps.Then(
            "the menu", [] { return Active(*Form2) && !Form1->Visible(); },
            [this] { ClickAt(*Form2, 90, 100); });
        if (c.outcome == Outcome::NewGameRuns) {
            steps.Then("a new game running", RunsOn());
        } else {
            // A pause the player asked for carries over into the next game.
            steps.Then("a new game paused", [] { return Form1->Visible() && Paused(); });
        }
        break;
    case Outcome::GameRuns:
        steps.Then("the game running on with the focus",
                   [runsOn = RunsOn()] { return Active(*Form1) && runsOn(); });
        break;
    case Outcome::GameFrozen:
        steps.Then("the game still frozen with the focus",
                   [] { return Active(*Form1) && Frozen(); });
        break;
    case Outcome::PausedWhileAway:
        break;
    }
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
}

const FocusLossCase kFocusLossCases[] = {
    {"QuestionYes", Standing::Running, Box::Question, "Return", Outcome::NewGameRuns},
    {"QuestionNo", Standing::Running, Box::Question, "Escape", Outcome::GameRuns},
    {"QuestionNoInFullScreen", Standing::FullScreen, Box::Question, "Escape", Outcome::GameRuns},
    {"CodePromptCancelled", Standing::Running, Box::CodePrompt, "Escape", Outcome::GameRuns},
    {"DefeatOk", Standing::Running, Box::Defeat, "Return", Outcome::NewGameRuns},
    {"QuestionNoOverAFrozenGame", Standing::Frozen, Box::Question, "Escape", Outcome::GameFrozen},
    {"QuestionYesOverThePlayersPause", Standing::PausedByThePlayer, Box::Question, "Return",
     Outcome::NewGamePaused},
    {"QuestionClosedWhileAway", Standing::Running, Box::Question, nullptr,
     Outcome::PausedWhileAway},
};
// Each case shows in CTest under its name, which PrintTo gives.
INSTANTIATE_TEST_SUITE_P(EveryDialog, FocusLossUnderADialog, ::testing::ValuesIn(kFocusLossCases));
