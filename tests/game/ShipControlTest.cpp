/*
 * Checks how keys, mouse, wheel and focus act on the ship and on the running game. The ShipControl
 * tests call the single steps on a bare state and compare the numbers they leave. The PlayerInput
 * tests send Qt events to a whole game window, then call its timer handler by hand, because
 * several inputs only leave a request or a held key that the next tick acts on. Keys live in one
 * keyboard state shared by the whole process, so they are released between cases and tests. A
 * DialogScript answers the dialogs in order and records what was asked.
 */
#include "game/ShipControl.h"
#include "game/GameWindow.h"
#include "platform/qt/QtReach.h"
#include "tests/game/GameFixture.h"
#include "tests/support/DialogScript.h"

#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <vector>

using ShipControl = GameStateTest;

// MoveShip steps 10 units per axis, and when keys conflict, a fixed precedence decides. Without a
// diagonal, Down beats Up and Left beats Right. Among diagonals, Up-Left beats the others it
// competes with, Down-Left beats Down-Right, and Down-Right beats Up-Right. So Up, Down and Right
// together give (10, 10), while all four arrows give (-10, -10).
TEST_F(ShipControl, MovementKeysStepTheShipByTheirOrderedTests)
{
    struct Case
    {
        std::vector<int> keys;
        int dx, dy;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{VK_UP}, 0, -10},
        {{VK_DOWN}, 0, 10},
        {{VK_LEFT}, -10, 0},
        {{VK_RIGHT}, 10, 0},
        {{VK_UP, VK_DOWN}, 0, 10},
        {{VK_LEFT, VK_RIGHT}, -10, 0},
        {{VK_UP, VK_LEFT}, -10, -10},
        {{VK_UP, VK_RIGHT}, 10, -10},
        {{VK_DOWN, VK_LEFT}, -10, 10},
        {{VK_DOWN, VK_RIGHT}, 10, 10},
        {{VK_UP, VK_DOWN, VK_LEFT}, -10, -10},
        {{VK_UP, VK_DOWN, VK_RIGHT}, 10, 10},
        {{VK_UP, VK_LEFT, VK_RIGHT}, -10, -10},
        {{VK_DOWN, VK_LEFT, VK_RIGHT}, -10, 10},
        {{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}, -10, -10},
        {{'W', 'S', 'A'}, -10, -10},
        {{'D', 'S'}, 10, 10},
        // A letter pairs only with a letter: W with the Down and Left arrows is not Up-Left.
        {{'W', VK_DOWN, VK_LEFT}, -10, 10},
    };
    for (const auto& c : cases) {
        // The middle of the arena is far from every wall, so the difference from 750 is the pure
        // step. The state is reused between cases, hence the reset.
        State.PlayerX = 750;
        State.PlayerY = 750;
        KeyboardState::Instance().ReleaseAll();
        for (int key : c.keys) {
            KeyboardState::Instance().Press(key);
        }
        MoveShip(State);
        EXPECT_EQ(State.PlayerX - 750, c.dx) << "case with " << c.keys.size() << " keys";
        EXPECT_EQ(State.PlayerY - 750, c.dy) << "case with " << c.keys.size() << " keys";
    }
}

// The ship's position stays within 20 to 1480 on both axes, limits included. From x = 30 a step
// left lands on 20 and is allowed; from 20 it would land on 10, so the ship does not move.
TEST_F(ShipControl, WallsStopTheWholeStep)
{
    struct Case
    {
        std::vector<int> keys;
        int x, y;
        int xAfter, yAfter;
    };
    const Case cases[] = {
        {{VK_LEFT}, 30, 750, 20, 750},
        {{VK_LEFT}, 20, 750, 20, 750},
        {{VK_RIGHT}, 1470, 750, 1480, 750},
        {{VK_RIGHT}, 1480, 750, 1480, 750},
        {{VK_UP}, 750, 20, 750, 20},
        {{VK_DOWN}, 750, 1480, 750, 1480},
        // At the right wall Up-Right does not slide up: the step is cancelled as a whole.
        {{VK_UP, VK_RIGHT}, 1480, 750, 1480, 750},
    };
    for (const auto& c : cases) {
        State.PlayerX = c.x;
        State.PlayerY = c.y;
        KeyboardState::Instance().ReleaseAll();
        for (int key : c.keys) {
            KeyboardState::Instance().Press(key);
        }
        MoveShip(State);
        EXPECT_EQ(State.PlayerX, c.xAfter) << c.x << "," << c.y;
        EXPECT_EQ(State.PlayerY, c.yAfter) << c.x << "," << c.y;
    }
}

// AimBarrel scales the vector from the view's centre (400, 300) to the cursor to a length of 20,
// then adds 0.0001 to each part. For the cursor at (0, 0) the vector is (-400, -300) with length
// 500, which gives (-16, -12), stored as (-15.9999, -11.9999). The barrel's tip is then at (384,
// 288).
TEST_F(ShipControl, AimPointsTwentyUnitsTowardsTheCursorAndTheBarrelFollows)
{
    struct Case
    {
        int mouseX, mouseY;
        double aimX, aimY;
        int endX, endY;
    };
    const Case cases[] = {
        {700, 300, 20.0001, 0.0001, 420, 300},
        {0, 0, -15.9999, -11.9999, 384, 288},
        {400, 600, 0.0001, 20.0001, 400, 320},
    };
    for (const auto& c : cases) {
        State.MouseX = c.mouseX;
        State.MouseY = c.mouseY;
        // Wipes the previous case's barrel, so that a yellow pixel can only come from this call.
        State.BackBuffer.Canvas().Brush.Color = clBlack;
        State.BackBuffer.Canvas().FillRect({0, 0, 800, 600});
        AimBarrel(State);
        EXPECT_NEAR(State.AimX, c.aimX, 1e-9);
        EXPECT_NEAR(State.AimY, c.aimY, 1e-9);
        EXPECT_EQ(PixelAt(c.endX, c.endY), clYellow) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(State.BackBuffer.Canvas().Pen.Width, 5);
    }
}

// With the cursor at (400, 300) the vector to it has length zero and cannot be scaled to 20 units.
// The earlier aim has to survive unchanged, without a second 0.0001 being added.
TEST_F(ShipControl, CursorOnTheShipsCentreKeepsTheLastAim)
{
    State.MouseX = 700;
    State.MouseY = 300;
    AimBarrel(State);
    State.MouseX = 400;
    State.MouseY = 300;
    AimBarrel(State);
    EXPECT_DOUBLE_EQ(State.AimX, 20.0001);
    EXPECT_DOUBLE_EQ(State.AimY, 0.0001);

    // With no aim before it, the barrel points up rather than nowhere.
    State.AimX = 0;
    State.AimY = 0;
    AimBarrel(State);
    EXPECT_FALSE(std::isnan(State.AimX) || std::isnan(State.AimY));
    // The tolerance leaves room for the 0.0001 added to each part of the aim.
    EXPECT_NEAR(std::hypot(State.AimX, State.AimY), 20, 0.001);
}

// PointCursorTowards uses only the direction of its vector, not its length, and puts the cursor
// 150 pixels from the view's centre. For (0.3, 0.4) the length is 0.5, the unit vector (0.6, 0.8),
// and the cursor lands on (400 + 90, 300 + 120) = (490, 420). The tiny (0.02, -0.02) still goes
// the full 150 pixels, 106 along each axis.
TEST_F(ShipControl, PointedDirectionPutsTheCursorOnACircleAroundTheShip)
{
    struct Case
    {
        double dx, dy;
        int mouseX, mouseY;
    };
    const Case cases[] = {
        {1, 0, 550, 300},     {0, -1, 400, 150}, {-0.5, 0, 250, 300},
        {0.3, 0.4, 490, 420}, {-1, 1, 294, 406}, {0.02, -0.02, 506, 194},
    };
    for (const auto& c : cases) {
        PointCursorTowards(State, c.dx, c.dy);
        EXPECT_EQ(State.MouseX, c.mouseX) << c.dx << ", " << c.dy;
        EXPECT_EQ(State.MouseY, c.mouseY) << c.dx << ", " << c.dy;
        // The aim and the barrel follow it as they follow the mouse.
        AimBarrel(State);
        // Compares angles, since the two vectors differ in length. The 0.0001 added to the aim
        // turns it by less than 0.00001 radians, well inside the tolerance.
        EXPECT_NEAR(std::atan2(State.AimY, State.AimX), std::atan2(c.dy, c.dx), 1e-4);
    }
    // No direction, no move.
    PointCursorTowards(State, 0, 0);
    // The zero vector must leave the cursor where the last case of the table put it.
    EXPECT_EQ(State.MouseX, 506);
    EXPECT_EQ(State.MouseY, 194);
}

namespace {

// The game window driven by events, as a player drives it.
class PlayerInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The keyboard state outlives each test, so a key left down elsewhere would act on this
        // window's first tick.
        KeyboardState::Instance().ReleaseAll();
        // The links stand in for the menu and options windows; counting the calls shows whether
        // and how often the game handed control back.
        form->Links.ShowMenu = [this] { ++menuShown; };
        form->Links.HideOptions = [this] { ++optionsHidden; };
        form->Show();
        // A new window has its timer off. Turning it on makes every test here begin with a running
        // game.
        form->Timer1.SetEnabled(true);
    }
    void TearDown() override
    {
        form->Timer1.SetEnabled(false);
        KeyboardState::Instance().ReleaseAll();
    }

    QWidget& Window() { return QtWidgetOf(*form); }
    // One wheel notch is a delta of 120 in Qt, positive when turned up. sendEvent delivers the
    // event before it returns, so the effect can be checked on the next line.
    void Turn(int delta)
    {
        QWheelEvent event(QPointF(10, 10), Window().mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Window(), &event);
    }
    // A held key sends further presses with autoRepeat set, which lets a test tell a repeat from a
    // second real press.
    void Key(QEvent::Type type, int qtKey, const QString& text, bool autoRepeat = false)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(&Window(), &event);
    }

    // Declared before the window, so that it exists while the window is being created and is
    // destroyed after it.
    DialogScript dialogs;
    TFormPtr<TForm1> form = CreateForm<TForm1>();
    int menuShown = 0;
    int optionsHidden = 0;
};

} // namespace

TEST_F(PlayerInput, CursorIsRecordedAndLeftButtonFiresUntilAnyButtonIsReleased)
{
    QTest::mouseMove(&Window(), QPoint(123, 45));
    EXPECT_EQ(form->State.MouseX, 123);
    EXPECT_EQ(form->State.MouseY, 45);

    // Remembered so that the check below measures one launch, whatever the starting stock is.
    const int stock = form->State.NovaCount;
    QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(form->State.Firing);
    // A right click while the left is held launches a nova and keeps firing...
    QMouseEvent rightDown(QEvent::MouseButtonPress, QPointF(10, 10),
                          Window().mapToGlobal(QPointF(10, 10)), Qt::RightButton,
                          Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    // The event names the right button as the cause and both buttons as held, which is the state
    // of a right click during firing.
    QCoreApplication::sendEvent(&Window(), &rightDown);
    EXPECT_EQ(form->State.NovaCount, stock - 1);
    EXPECT_TRUE(form->State.NovaActive);
    EXPECT_TRUE(form->State.Firing);
    // ...until the right button is let go, although the left one is still held.
    QMouseEvent rightUp(QEvent::MouseButtonRelease, QPointF(10, 10),
                        Window().mapToGlobal(QPointF(10, 10)), Qt::RightButton, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&Window(), &rightUp);
    EXPECT_FALSE(form->State.Firing);
}

// A left click must leave the starting stock of 3 alone. With the stock at 0, a right click must
// neither take it to -1 nor start a nova.
TEST_F(PlayerInput, LeftClickNeverLaunchesANovaAndAnEmptyStockGivesNone)
{
    QTest::mouseClick(&Window(), Qt::LeftButton);
    EXPECT_EQ(form->State.NovaCount, 3);
    form->State.NovaCount = 0;
    form->State.NovaActive = false;
    QTest::mouseClick(&Window(), Qt::RightButton);
    EXPECT_EQ(form->State.NovaCount, 0);
    EXPECT_FALSE(form->State.NovaActive);
}

// The upward notch only sets PauseRequested; the timer goes off in the tick that follows. The
// downward notch needs no tick, and could not rely on one, because the timer is off by then.
TEST_F(PlayerInput, WheelUpPausesAtTheNextTickAndWheelDownResumes)
{
    Turn(120);
    EXPECT_TRUE(form->State.PauseRequested);
    EXPECT_TRUE(form->Timer1.Enabled());
    // Calling the handler directly gives exactly one tick at a known moment, with no waiting for
    // the timer.
    form->Timer1Timer();
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(form->Caption(), "Zorvanta: ПАУЗА");
    EXPECT_EQ(form->Cursor(), 1);

    Turn(-120);
    EXPECT_FALSE(form->State.PauseRequested);
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_EQ(form->Caption(), "Zorvanta: ИГРА");
    EXPECT_EQ(form->Cursor(), crNone);

    // A downward notch during play changes nothing.
    Turn(-120);
    // A tick is run as well, to show that the notch left no pause request behind.
    form->Timer1Timer();
    EXPECT_TRUE(form->Timer1.Enabled());
}

// C held during a tick turns the timer off but sets neither the pause caption nor a request, so
// the title still reads as in play. That caption is what tells a frozen game from a paused one.
TEST_F(PlayerInput, CFreezesTheGameAndVCannotUndoItButTheWheelCan)
{
    Key(QEvent::KeyPress, Qt::Key_C, "c");
    form->Timer1Timer();
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(form->Caption(), "Zorvanta: ИГРА");
    Key(QEvent::KeyRelease, Qt::Key_C, "c");
    // Only a tick looks at V, and none runs.
    Key(QEvent::KeyPress, Qt::Key_V, "v");
    EXPECT_FALSE(form->Timer1.Enabled());
    Key(QEvent::KeyRelease, Qt::Key_V, "v");
    Turn(-120);
    EXPECT_TRUE(form->Timer1.Enabled());

    // C and V held together: the timer stays on.
    KeyboardState::Instance().Press('C');
    KeyboardState::Instance().Press('V');
    form->Timer1Timer();
    EXPECT_TRUE(form->Timer1.Enabled());
}

// Insert held during a tick opens the prompt. The answer must match in case and length and be
// confirmed with OK: "Load max", a trailing space or Cancel leave 2 novas and 40 health, while the
// exact text gives 10 and 100.
TEST_F(PlayerInput, CodePromptStopsTheGameWhileOpenAndOnlyTheExactCodeFillsUp)
{
    struct Case
    {
        TDialogAnswer answer;
        bool filled;
    };
    const Case cases[] = {
        {{mrOk, "load max"}, true},
        {{mrOk, "Load max"}, false},
        {{mrOk, "load max "}, false},
        {{mrCancel, "load max"}, false},
    };
    for (const auto& c : cases) {
        DialogScript prompt({c.answer});
        // Starts as true, so the check below also fails if the hook never ran.
        bool timerOnWhileOpen = true;
        prompt.WhileOpen = [&] { timerOnWhileOpen = form->Timer1.Enabled(); };
        form->State.NovaCount = 2;
        form->State.Health = 40;
        // Keeps regeneration out of the result: from 0 the counter only moves to 1 in this tick,
        // so health stays at 40 unless the code filled it.
        form->State.RegenCounter = 0;
        KeyboardState::Instance().Press(VK_INSERT);
        form->Timer1Timer();
        KeyboardState::Instance().Release(VK_INSERT);

        ASSERT_EQ(prompt.Asked.size(), 1u);
        EXPECT_EQ(prompt.Asked[0].Caption, "Введите код");
        EXPECT_EQ(prompt.Asked[0].Text, "");
        EXPECT_EQ(prompt.Asked[0].InputText, "Введите код");
        EXPECT_FALSE(timerOnWhileOpen);
        EXPECT_TRUE(form->Timer1.Enabled());
        EXPECT_EQ(form->State.NovaCount, c.filled ? 10 : 2) << c.answer.InputText;
        EXPECT_EQ(form->State.Health, c.filled ? 100 : 40) << c.answer.InputText;
    }
}

// Escape asks before leaving, and unlike the code prompt it does not stop the timer. No leaves
// everything running; Yes hides the window, stops the timer and calls both links once. The score
// is still there afterwards, so leaving does not reset it.
TEST_F(PlayerInput, EscapeAsksTheQuestionAndOnlyYesLeavesForTheMenu)
{
    // The game keeps ticking under the question.
    DialogScript answers({{mrNo, ""}, {mrYes, ""}});
    std::int32_t ticksWhileOpen = 0;
    answers.WhileOpen = [&] {
        const std::int32_t before = form->State.TickCount;
        // qWaitFor runs the event loop, so here the real timer delivers the ticks. The long limit
        // only matters on failure, as the wait ends with the first tick.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->State.TickCount > before; }, 30000));
        ticksWhileOpen = form->State.TickCount - before;
    };
    form->State.Score = 1234;

    Key(QEvent::KeyPress, Qt::Key_Escape, "\x1b");
    Key(QEvent::KeyRelease, Qt::Key_Escape, "\x1b");
    // Stops the test here if nothing was asked, since the next lines read the first entry.
    ASSERT_EQ(answers.Asked.size(), 1u);
    EXPECT_EQ(answers.Asked[0].Text, "Вы действительно хотите вернуться в меню?");
    EXPECT_EQ(answers.Asked[0].Caption, "Confirm");
    EXPECT_GT(ticksWhileOpen, 0);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_EQ(menuShown, 0);

    Key(QEvent::KeyPress, Qt::Key_Escape, "\x1b");
    Key(QEvent::KeyRelease, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(menuShown, 1);
    EXPECT_EQ(optionsHidden, 1);
    EXPECT_EQ(form->State.Score, 1234);
}

// Answering No must restore the state before the question, not simply start the timer. Both ways
// of halting are tried, because they differ in the caption.
TEST_F(PlayerInput, EscapeAnsweredNoLeavesAPausedOrFrozenGameAsItWas)
{
    struct Case
    {
        const char* how;
        std::function<void()> halt;
        const char* caption;
    };
    const Case cases[] = {
        {"paused",
         [this] {
             Turn(120);
             form->Timer1Timer();
         },
         "Zorvanta: ПАУЗА"},
        {"frozen",
         [this] {
             KeyboardState::Instance().Press('C');
             form->Timer1Timer();
             KeyboardState::Instance().Release('C');
         },
         "Zorvanta: ИГРА"},
    };
    for (const auto& c : cases) {
        // Resumes the game that the previous case left halted. In the first case the game is
        // running and the notch changes nothing.
        Turn(-120);
        c.halt();
        ASSERT_FALSE(form->Timer1.Enabled()) << c.how;
        DialogScript answers({{mrNo, ""}});
        Key(QEvent::KeyPress, Qt::Key_Escape, "\x1b");
        Key(QEvent::KeyRelease, Qt::Key_Escape, "\x1b");
        ASSERT_EQ(answers.Asked.size(), 1u) << c.how;
        EXPECT_FALSE(form->Timer1.Enabled()) << c.how;
        EXPECT_TRUE(form->Visible()) << c.how;
        EXPECT_EQ(form->Caption(), c.caption) << c.how;
        EXPECT_EQ(menuShown, 0) << c.how;
    }
}

// Closing the window goes through a question as well, one per attempt. No cancels the close and
// the game runs on; Yes leads to the menu just as Escape does.
TEST_F(PlayerInput, ClosingTheWindowAnsweredNoIsCancelled)
{
    DialogScript answers({{mrNo, ""}, {mrYes, ""}});
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->Timer1.Enabled());
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(menuShown, 1);
    EXPECT_EQ(answers.Asked.size(), 2u);
}

// A pause key acts by the current state: running, it requests a pause for the next tick; halted by
// a pause or by C, it resumes at once. Each pass ends with a running game, which is where the next
// key starts.
TEST_F(PlayerInput, PauseKeysPauseARunningGameAndResumeAPausedOrFrozenOne)
{
    struct PauseKey
    {
        int qtKey;
        QString text;
    };
    // P in the Latin and in the Russian layout, and the Pause key.
    const PauseKey keys[] = {{Qt::Key_P, "p"}, {0x0417, "з"}, {Qt::Key_Pause, ""}};
    for (const auto& key : keys) {
        const auto press = [&](bool autoRepeat = false) {
            Key(QEvent::KeyPress, key.qtKey, key.text, autoRepeat);
        };
        const auto release = [&] { Key(QEvent::KeyRelease, key.qtKey, key.text); };

        // As an upward notch: the next tick pauses.
        press();
        EXPECT_TRUE(form->State.PauseRequested) << key.qtKey;
        EXPECT_TRUE(form->Timer1.Enabled()) << key.qtKey;
        form->Timer1Timer();
        EXPECT_FALSE(form->Timer1.Enabled()) << key.qtKey;
        EXPECT_EQ(form->Caption(), "Zorvanta: ПАУЗА") << key.qtKey;
        EXPECT_EQ(form->Cursor(), 1) << key.qtKey;
        // Held down, the key repeats without toggling again.
        press(true);
        // If a repeat counted as a new press, the halted game would resume here.
        EXPECT_FALSE(form->Timer1.Enabled()) << key.qtKey;
        release();

        // As a downward notch: the game runs again at once.
        press();
        release();
        EXPECT_FALSE(form->State.PauseRequested) << key.qtKey;
        EXPECT_TRUE(form->Timer1.Enabled()) << key.qtKey;
        EXPECT_EQ(form->Caption(), "Zorvanta: ИГРА") << key.qtKey;
        EXPECT_EQ(form->Cursor(), crNone) << key.qtKey;

        // A game frozen by C resumes as well.
        KeyboardState::Instance().Press('C');
        form->Timer1Timer();
        KeyboardState::Instance().Release('C');
        ASSERT_FALSE(form->Timer1.Enabled());
        press();
        release();
        EXPECT_TRUE(form->Timer1.Enabled()) << key.qtKey;
        EXPECT_FALSE(form->State.PauseRequested) << key.qtKey;
    }
}

// PauseOnFocusLoss does something only while the game is visible and running. Otherwise a frozen
// game would gain a pause sign, or the next game would begin paused.
TEST_F(PlayerInput, LosingTheFocusPausesOnlyARunningGame)
{
    // Frozen, the game stays frozen, without the pause sign.
    form->Timer1.SetEnabled(false);
    form->PauseOnFocusLoss();
    EXPECT_FALSE(form->State.PauseRequested);

    // Running, it pauses at the next tick, as after an upward wheel notch.
    form->Timer1.SetEnabled(true);
    form->PauseOnFocusLoss();
    form->Timer1Timer();
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(form->Caption(), "Zorvanta: ПАУЗА");
    EXPECT_EQ(form->Cursor(), 1);

    // Back on the menu nothing is carried into the next game.
    Turn(-120);
    form->Hide();
    form->PauseOnFocusLoss();
    EXPECT_FALSE(form->State.PauseRequested);
}

TEST_F(PlayerInput, APauseForTheFocusLossIsNotCarriedIntoTheNextGame)
{
    // Left for the menu, a game paused because another program took the focus hands no pause
    // on, whichever way it was left; a pause the player asked for is carried over, also one
    // asked for after the focus loss had paused the game.
    struct Case
    {
        const char* name;
        bool playerPausesToo;
        bool leftByDefeat;
        bool pausedAfter;
    };
    const Case cases[] = {
        {"focus loss, Yes", false, false, false},
        {"focus loss, defeat", false, true, false},
        {"focus loss then the wheel, Yes", true, false, true},
    };
    for (const auto& c : cases) {
        form->Show();
        form->Timer1.SetEnabled(true);
        form->PauseOnFocusLoss();
        form->Timer1Timer();
        ASSERT_EQ(form->Caption(), "Zorvanta: ПАУЗА") << c.name;
        if (c.playerPausesToo) {
            // The game is already paused, so this notch changes nothing visible; it turns the
            // pause into one the player asked for, and that one is kept.
            Turn(120);
        }
        if (c.leftByDefeat) {
            DialogScript defeat({{mrOk, ""}});
            // Sets up a defeat within one tick: health is already below zero and a live enemy lies
            // 22 units left of and above the ship's position. The pause had turned the timer off,
            // so it is turned on again first.
            form->State.Health = -1;
            form->State.EnemyAlive[1] = true;
            form->State.EnemyKind[1] = 1;
            form->State.EnemyX[1] = form->State.PlayerX - 22;
            form->State.EnemyY[1] = form->State.PlayerY - 22;
            form->Timer1.SetEnabled(true);
            form->Timer1Timer();
            form->State.EnemyAlive[1] = false;
        } else {
            form->ReturnToMenu();
        }
        ASSERT_FALSE(form->Visible()) << c.name;
        EXPECT_EQ(form->State.PauseRequested, c.pausedAfter) << c.name;
        EXPECT_EQ(form->Caption(), c.pausedAfter ? "Zorvanta: ПАУЗА" : "Zorvanta: ИГРА") << c.name;
        EXPECT_EQ(form->Cursor(), c.pausedAfter ? 1 : crNone) << c.name;
        // The same window serves the next case, so health is restored and the downward notch
        // clears a pause that was carried over.
        form->State.Health = 100;
        Turn(-120);
    }
}
