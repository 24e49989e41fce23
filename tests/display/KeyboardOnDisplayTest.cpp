#include "tests/display/DisplayFixture.h"

#include <cstdint>

TEST_F(OnDisplay, ArrowHeldWhileTheQuestionHasTheFocusStillMovesTheShip)
{
    // The game runs on under the question, and a key pressed in the question counts.
    std::int32_t startX = 0;
    TestSteps steps;
    StartGame(steps);
    steps
        .Then(
            "the game", [] { return true; }, [this] { input.Key("Escape"); })
        .Then(
            "the question with the focus", [] { return ActiveBox(ReturnQuestion) != nullptr; },
            [&] {
                startX = Form1->State.PlayerX;
                Hold("Right");
            })
        .Then(
            "the ship moving right", [&] { return Form1->State.PlayerX >= startX + 50; },
            [this] { Release("Right"); })
        .Then(
            "the arrow let go", [] { return !IsKeyDown(VK_RIGHT); },
            // Esc in the question answers No: the game goes on.
            [this] { input.Key("Escape"); })
        .Then("the question answered and the game going on with the focus", [] {
            return QApplication::activeModalWidget() == nullptr && Active(*Form1) &&
                   Form1->Timer1.Enabled();
        });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
    EXPECT_EQ(Form1->State.PlayerY, 750);
}

TEST_F(OnDisplay, LettersCountByTheirPlaceOnTheKeyboardWhateverTheLayout)
{
    struct Case
    {
        const char* layout;
        // The key's name in that layout, on the place of the letter of the game's control.
        const char* key;
        int letter;
        int dx, dy;
    };
    const Case cases[] = {
        {"ru", "Cyrillic_tse", 'W', 0, -1},
        {"ru", "Cyrillic_ef", 'A', -1, 0},
        {"ru", "Cyrillic_yeru", 'S', 0, 1},
        {"ru", "Cyrillic_ve", 'D', 1, 0},
        // On a French keyboard Z sits where W is elsewhere.
        {"fr", "z", 'W', 0, -1},
    };
    TestSteps start;
    StartGame(start);
    ASSERT_TRUE(start.RunToEnd()) << start.Failure();

    for (const auto& c : cases) {
        const std::string name = std::string(c.layout) + " " + c.key;
        input.SetLayout(c.layout);
        const std::int32_t x = Form1->State.PlayerX;
        const std::int32_t y = Form1->State.PlayerY;
        TestSteps steps;
        steps
            .Then(
                "the keyboard laid out", [] { return true; }, [&] { Hold(c.key); })
            .Then(name + " held", [&] { return IsKeyDown(c.letter); })
            .Then(
                name + " moving the ship",
                [&] {
                    return (Form1->State.PlayerX - x) * c.dx + (Form1->State.PlayerY - y) * c.dy >=
                           30;
                },
                [&] { Release(c.key); })
            .Then(name + " let go", [&] { return !IsKeyDown(c.letter); });
        EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
        // Only along its own axis.
        if (c.dx == 0) {
            EXPECT_EQ(Form1->State.PlayerX, x) << name;
        } else {
            EXPECT_EQ(Form1->State.PlayerY, y) << name;
        }
    }
    input.SetLayout("us");
}

TEST_F(OnDisplay, EveryHeldKeyIsLetGoWhenTheFocusGoesToAnotherProgram)
{
    // The keys' release goes to the other program; the game must not keep them held.
    TestSteps steps;
    StartGame(steps);
    steps
        .Then(
            "the game", [] { return true; },
            [this] {
                Hold("d");
                Hold("Up");
            })
        .Then(
            "D and Up held", [] { return IsKeyDown('D') && IsKeyDown(VK_UP); },
            [this] { input.FocusAnotherProgram(); })
        .Then("both let go", [] { return !IsKeyDown('D') && !IsKeyDown(VK_UP); });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
}

TEST_F(OnDisplay, MatchingTheKeyboardLetsGoOnlyOfWhatItNoLongerHolds)
{
    TestSteps steps;
    steps
        .Then(
            "the menu", [] { return Active(*Form2); }, [this] { Hold("d"); })
        .Then("D held", [] { return IsKeyDown('D'); });
    ASSERT_TRUE(steps.RunToEnd()) << steps.Failure();

    // A and Left went down on the keyboard and their releases were lost; a gamepad holds Left.
    KeyboardState& keys = KeyboardState::Instance();
    keys.PressOnKeyboard('A', input.KeyCode("a"));
    keys.PressOnKeyboard(VK_LEFT, input.KeyCode("Left"));
    keys.SetHeldByDevice(VK_LEFT, true);
    keys.MatchKeyboard();
    EXPECT_FALSE(IsKeyDown('A'));
    EXPECT_TRUE(IsKeyDown('D'));
    EXPECT_TRUE(IsKeyDown(VK_LEFT));

    // The gamepad lets go: nothing of the keyboard's holds Left any more.
    keys.SetHeldByDevice(VK_LEFT, false);
    EXPECT_FALSE(IsKeyDown(VK_LEFT));
    Release("d");
}
