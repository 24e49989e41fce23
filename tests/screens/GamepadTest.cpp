#include "platform/Dialogs.h"
#include "screens/GamepadControl.h"
#include "screens/WindowMoves.h"
#include "tests/screens/ProgramFixture.h"
#include "tests/support/VirtualPad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The whole program with a controller plugged in, taken in by a first reading. The test reads
// the controller when it wants to (Read), as the program's timer would.
class GamepadPlay : public ::testing::Test
{
protected:
    explicit GamepadPlay(std::vector<TDialogAnswer> answers = {}) : program(std::move(answers)) {}

    void SetUp() override
    {
        ASSERT_NE(GamepadControl, nullptr);
        // The controller acts only while the program has the focus, as it does once the
        // menu has shown.
        ASSERT_TRUE(QTest::qWaitFor([] { return ApplicationActive(); }, 10000));
        Read();
        ASSERT_EQ(GamepadControl->Timer1.Interval(), 24) << "the controller was not taken in";
    }

    void Read() { GamepadControl->Timer1Timer(); }

    // A press and release quicker than the time between two readings.
    void Tap(SDL_GameControllerButton button)
    {
        pad.Hold(button, true);
        pad.Report();
        pad.Hold(button, false);
        pad.Report();
    }

    void StartGame()
    {
        Tap(SDL_CONTROLLER_BUTTON_A);
        Read();
        ASSERT_EQ(ShownWindows(), OnlyGame);
    }

    RunningProgram program;
    VirtualPad pad;
};

// Taps a controller button once a real dialog is open, from within the dialog's own message
// loop, after what the test does first under the dialog. Past the deadline it closes whatever
// dialog is open, so a test that waits in vain fails instead of hanging.
class AnswerWithPad
{
public:
    AnswerWithPad(VirtualPad& pad, SDL_GameControllerButton button,
                  std::function<void()> underTheDialog = {})
    {
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        QObject::connect(&poll_, &QTimer::timeout, [this, &pad, button, giveUp, underTheDialog] {
            if (DialogOpen() && !Answered) {
                Answered = true;
                if (underTheDialog) {
                    underTheDialog();
                }
                pad.Hold(button, true);
                pad.Report();
                pad.Hold(button, false);
                pad.Report();
            } else if (std::chrono::steady_clock::now() > giveUp) {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    dialog->close();
                }
            }
        });
        poll_.start(10);
        // Real dialogs: no script stands in for the person.
        previous_ = SetDialogAnswerer({});
    }
    ~AnswerWithPad() { SetDialogAnswerer(previous_); }

    bool Answered = false;

private:
    QTimer poll_;
    TDialogAnswerer previous_;
};

} // namespace

TEST_F(GamepadPlay, AOrStartOnTheMenuStartsAGame)
{
    Tap(SDL_CONTROLLER_BUTTON_B);
    Tap(SDL_CONTROLLER_BUTTON_BACK);
    Read();
    EXPECT_EQ(ShownWindows(), OnlyMenu);

    for (const auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START}) {
        Form1->State.Score = 500;
        Tap(button);
        Read();
        EXPECT_EQ(ShownWindows(), OnlyGame) << button;
        EXPECT_TRUE(Form1->Timer1.Enabled()) << button;
        EXPECT_EQ(Form1->State.Score, 0) << button;
        Form1->ReturnToMenu();
    }
}

TEST_F(GamepadPlay, BLeavesTheOptionsAndTheHelpForTheMenu)
{
    for (const auto open : {&OpenOptions, &OpenHelp}) {
        open();
        const std::vector<bool> opened = ShownWindows();
        Tap(SDL_CONTROLLER_BUTTON_A);
        Tap(SDL_CONTROLLER_BUTTON_START);
        Read();
        EXPECT_EQ(ShownWindows(), opened);
        Tap(SDL_CONTROLLER_BUTTON_B);
        Read();
        EXPECT_EQ(ShownWindows(), OnlyMenu);
    }
}

TEST_F(GamepadPlay, SticksAndDpadMoveTheShipThroughTheArrowKeysTests)
{
    StartGame();
    struct Case
    {
        double stickX, stickY;
        std::vector<SDL_GameControllerButton> dpad;
        int dx, dy;
    };
    const Case cases[] = {
        {-1, 0, {}, -10, 0},
        {0.7, 0.7, {}, 10, 10},
        {0.3, -0.9, {}, 0, -10},
        {0.1, -0.2, {}, 0, 0},
        {0, 0, {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, -10, -10},
        {0, 0, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 10, 0},
        // Stick up and D-pad down hold Up and Down together, which the keys' tests move down.
        {0, -1, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 0, 10},
        // Left and Right together move left, as the keys do.
        {1, 0, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, -10, 0},
    };
    for (const auto& c : cases) {
        pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, c.stickX);
        pad.Tilt(SDL_CONTROLLER_AXIS_LEFTY, c.stickY);
        for (const auto button : c.dpad) {
            pad.Hold(button, true);
        }
        Read();
        const std::int32_t x = Form1->State.PlayerX;
        const std::int32_t y = Form1->State.PlayerY;
        Form1->Timer1Timer();
        EXPECT_EQ(Form1->State.PlayerX - x, c.dx) << c.stickX << ", " << c.stickY;
        EXPECT_EQ(Form1->State.PlayerY - y, c.dy) << c.stickX << ", " << c.stickY;
        for (const auto button : c.dpad) {
            pad.Hold(button, false);
        }
    }

    // Let go, the controller holds no key, and a key held on the keyboard keeps its hold.
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
    KeyboardState::Instance().Press(VK_LEFT);
    pad.Hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Read();
    pad.Hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Read();
    EXPECT_TRUE(IsKeyDown(VK_LEFT));
    for (const int key : {VK_RIGHT, VK_UP, VK_DOWN}) {
        EXPECT_FALSE(IsKeyDown(key)) << key;
    }
}

TEST_F(GamepadPlay, TheRightStickAimsAndTheCrosshairFollows)
{
    StartGame();
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    Read();
    EXPECT_EQ(Form1->State.MouseX, 550);
    EXPECT_EQ(Form1->State.MouseY, 300);
    Form1->Timer1Timer();
    EXPECT_NEAR(Form1->State.AimX, 20.0001, 1e-9);
    EXPECT_NEAR(Form1->State.AimY, 0.0001, 1e-9);

    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTX, -0.6);
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, 0.8);
    Read();
    EXPECT_EQ(Form1->State.MouseX, 310);
    EXPECT_EQ(Form1->State.MouseY, 420);
    // The crosshair is drawn there, as for the mouse.
    Form1->Timer1Timer();
    TBitmap& frame = Form1->State.BackBuffer;
    EXPECT_EQ(frame.Canvas().Pixels(310, 420), Form1->State.CrosshairImage.Canvas().Pixels(15, 15));

    // Back at rest the aim stays; a mouse move still aims.
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTX, 0.1);
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    Read();
    EXPECT_EQ(Form1->State.MouseX, 310);
    EXPECT_EQ(Form1->State.MouseY, 420);
    QTest::mouseMove(&QtWidgetOf(*Form1), QPoint(700, 100));
    Read();
    EXPECT_EQ(Form1->State.MouseX, 700);
    EXPECT_EQ(Form1->State.MouseY, 100);
}

TEST_F(GamepadPlay, TheRightTriggerOrAFireWhileHeldAndLeaveTheMouseAlone)
{
    StartGame();
    Read();
    ASSERT_FALSE(Form1->State.Firing);
    pad.Pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Read();
    EXPECT_TRUE(Form1->State.Firing);
    pad.Pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1);
    Read();
    EXPECT_FALSE(Form1->State.Firing);
    pad.Hold(SDL_CONTROLLER_BUTTON_A, true);
    Read();
    EXPECT_TRUE(Form1->State.Firing);
    // A shot leaves the ship within the five ticks of the firing pace.
    for (int tick = 0; tick < 5; ++tick) {
        Form1->Timer1Timer();
    }
    bool shot = false;
    for (int b = 1; b <= MaxBullets; ++b) {
        shot = shot || Form1->State.BulletActive[b];
    }
    EXPECT_TRUE(shot);
    pad.Hold(SDL_CONTROLLER_BUTTON_A, false);
    Read();
    EXPECT_FALSE(Form1->State.Firing);

    // An idle controller does not stop the mouse's firing.
    QTest::mousePress(&QtWidgetOf(*Form1), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Read();
    Read();
    EXPECT_TRUE(Form1->State.Firing);
}

TEST_F(GamepadPlay, LeftTriggerRightShoulderOrBLaunchANova)
{
    StartGame();
    Form1->State.NovaCount = 5;
    int stock = 5;
    const auto launch = [&](const std::function<void()>& press, const char* what) {
        Form1->State.NovaActive = false;
        press();
        Read();
        --stock;
        EXPECT_EQ(Form1->State.NovaCount, stock) << what;
        EXPECT_TRUE(Form1->State.NovaActive) << what;
    };
    launch([&] { Tap(SDL_CONTROLLER_BUTTON_B); }, "B");
    launch([&] { Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); }, "right shoulder");
    launch([&] { pad.Pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1); }, "left trigger");
    // Held on, the trigger launches no second nova.
    Read();
    EXPECT_EQ(Form1->State.NovaCount, stock);
    EXPECT_FALSE(Form1->State.Firing);
}

TEST_F(GamepadPlay, StartPausesARunningGameAndResumesIt)
{
    StartGame();
    Tap(SDL_CONTROLLER_BUTTON_START);
    Read();
    EXPECT_TRUE(Form1->State.PauseRequested);
    Form1->Timer1Timer();
    EXPECT_FALSE(Form1->Timer1.Enabled());
    EXPECT_EQ(Form1->Caption(), "Zorvanta: ПАУЗА");
    EXPECT_EQ(Form1->Cursor(), 1);

    Tap(SDL_CONTROLLER_BUTTON_START);
    Read();
    EXPECT_TRUE(Form1->Timer1.Enabled());
    EXPECT_FALSE(Form1->State.PauseRequested);
    EXPECT_EQ(Form1->Caption(), "Zorvanta: ИГРА");
    EXPECT_EQ(Form1->Cursor(), crNone);
}

TEST_F(GamepadPlay, BackAsksTheReturnQuestionWhichAAndBAnswer)
{
    StartGame();
    struct Case
    {
        SDL_GameControllerButton answer;
        std::vector<bool> shown;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_B, OnlyGame}, {SDL_CONTROLLER_BUTTON_A, OnlyMenu}};
    for (const auto& c : cases) {
        AnswerWithPad answer(pad, c.answer);
        // The controller is read by the program's own timer, also while the question is open.
        Tap(SDL_CONTROLLER_BUTTON_BACK);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.Answered && !DialogOpen(); }, 20000))
            << c.answer;
        EXPECT_EQ(ShownWindows(), c.shown) << c.answer;
    }
}

TEST_F(GamepadPlay, AGameFromTheMenuToTheDefeatMessage)
{
    StartGame();
    // Aim at the waves as they come and fire, then let go and let them through.
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, -1);
    pad.Pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Read();
    AnswerWithPad answer(pad, SDL_CONTROLLER_BUTTON_A);
    for (int tick = 0; tick < 20000 && Form1->Visible(); ++tick) {
        if (tick == 400) {
            pad.Pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
            Read();
        }
        Form1->Timer1Timer();
    }
    EXPECT_TRUE(answer.Answered);
    EXPECT_LT(Form1->State.Health, 0);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
}

TEST_F(GamepadPlay, StartAndBackMeetAFrozenGameAndAnOpenQuestionAsTheKeysDo)
{
    StartGame();
    const auto freeze = [] {
        KeyboardState::Instance().Press('C');
        Form1->Timer1Timer();
        KeyboardState::Instance().Release('C');
        ASSERT_FALSE(Form1->Timer1.Enabled());
    };
    // Frozen by C, Start resumes as P or a downward wheel notch does.
    freeze();
    Tap(SDL_CONTROLLER_BUTTON_START);
    Read();
    EXPECT_TRUE(Form1->Timer1.Enabled());
    EXPECT_FALSE(Form1->State.PauseRequested);

    // Frozen, Back asks the question; answered No, the game stays frozen, without the pause.
    freeze();
    {
        AnswerWithPad answer(pad, SDL_CONTROLLER_BUTTON_B);
        Tap(SDL_CONTROLLER_BUTTON_BACK);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.Answered && !DialogOpen(); }, 20000));
    }
    EXPECT_FALSE(Form1->Timer1.Enabled());
    EXPECT_FALSE(Form1->State.PauseRequested);
    EXPECT_EQ(Form1->Caption(), "Zorvanta: ИГРА");

    // While the question is open, Start pauses nothing and Back asks nothing more: only A and B
    // answer it.
    Tap(SDL_CONTROLLER_BUTTON_START);
    Read();
    ASSERT_TRUE(Form1->Timer1.Enabled());
    bool pausedUnderIt = true;
    {
        AnswerWithPad answer(pad, SDL_CONTROLLER_BUTTON_B, [&] {
            Tap(SDL_CONTROLLER_BUTTON_START);
            Tap(SDL_CONTROLLER_BUTTON_BACK);
            Read();
            pausedUnderIt = Form1->State.PauseRequested;
        });
        Tap(SDL_CONTROLLER_BUTTON_BACK);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.Answered && !DialogOpen(); }, 20000));
    }
    EXPECT_FALSE(pausedUnderIt);
    // A second question would be asked from the message loop, and answered by the script.
    const std::size_t asked = program.Dialogs.Asked.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(program.Dialogs.Asked.size(), asked);
    EXPECT_TRUE(Form1->Timer1.Enabled());
    EXPECT_EQ(ShownWindows(), OnlyGame);
}
