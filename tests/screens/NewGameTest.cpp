/*
 * Starts, leaves and loses games the way a player does, and checks what a new game resets and what
 * it carries over from the last one. Form1->State outlives a single game within a program, so
 * tests write to it directly to set up a situation, fire the game's timer by hand and read the
 * outcome from the same object. Message boxes get their answers from the list given to
 * RunningProgram, in order, and are recorded in Dialogs.Asked. The other tests follow the music,
 * the pause and the way back to the menu.
 */
#include "tests/screens/ProgramFixture.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// The start button's hotspot.
void PressStart()
{
    Click(*Form2, 90, 100);
}

// Escape in the game, answered Yes: back to the menu.
void LeaveGameWithEscape(RunningProgram& program)
{
    // Counting from the boxes already asked lets a test call this after other messages. The caller
    // must have put mrYes next in the program's answers. A failed ASSERT returns from this helper
    // only, and the calling test goes on.
    const std::size_t asked = program.Dialogs.Asked.size();
    PressEscape(*Form1);
    ASSERT_EQ(program.Dialogs.Asked.size(), asked + 1);
    ASSERT_EQ(program.Dialogs.Asked.back().Text, "Вы действительно хотите вернуться в меню?");
}

// The slot number takes part in the comparison, so an enemy at the same place in another slot
// counts as a change.
struct EnemySlot
{
    int slot;
    std::int32_t x, y;
    bool operator==(const EnemySlot&) const = default;
};

std::vector<EnemySlot> LivingEnemies(const TGameState& state)
{
    std::vector<EnemySlot> living;
    // Enemy slots are numbered from 1, and MaxEnemies itself is a valid index.
    for (int i = 1; i <= MaxEnemies; ++i) {
        if (state.EnemyAlive[i]) {
            living.push_back({i, state.EnemyX[i], state.EnemyY[i]});
        }
    }
    return living;
}

} // namespace

TEST(NewGame, SetsItsSevenFieldsAndLeavesTheRestOfTheLastGame)
{
    RunningProgram program;
    TGameState& state = Form1->State;
    // Each of the seven gets a value other than its starting one, so a field that the new game
    // failed to set would show.
    state.PlayerX = 40;
    state.PlayerY = 1400;
    state.Health = -7;
    state.NovaCount = 9;
    state.Progress = 4321;
    state.Score = 25000;
    state.ScoreAwarded = 2;

    // What a game in progress leaves behind.
    struct Kept
    {
        const char* name;
        std::function<double()> read;
        std::function<void()> leave;
    };
    // Where an entry has a flag and a number, read folds both into one double: enemy 4 alive at x
    // 612 reads 1000612, and would read 612 if only the flag were lost. The entries touch separate
    // fields, so setting one does not disturb another.
    const Kept kept[] = {
        {"TickCount", [&] { return state.TickCount; }, [&] { state.TickCount = 5005; }},
        {"SpawnTimer", [&] { return state.SpawnTimer; }, [&] { state.SpawnTimer = 17; }},
        {"RegenCounter", [&] { return state.RegenCounter; }, [&] { state.RegenCounter = 31; }},
        {"enemy 4", [&] { return state.EnemyAlive[4] * 1e6 + state.EnemyX[4]; },
         [&] { state.EnemyAlive[4] = true, state.EnemyX[4] = 612; }},
        {"bullet 2", [&] { return state.BulletActive[2] * 1e6 + state.BulletDX[2]; },
         [&] { state.BulletActive[2] = true, state.BulletDX[2] = -3.5; }},
        {"explosion 3", [&] { return state.ExplosionActive[3] * 1e6 + state.ExplosionFrame[3]; },
         [&] { state.ExplosionActive[3] = true, state.ExplosionFrame[3] = 8; }},
        {"popup 6", [&] { return state.PopupActive[6] * 1e6 + state.PopupTimer[6]; },
         [&] { state.PopupActive[6] = true, state.PopupTimer[6] = 12; }},
        {"nova", [&] { return state.NovaActive * 1e6 + state.NovaFrame; },
         [&] { state.NovaActive = true, state.NovaFrame = 6; }},
        {"Firing", [&] { return state.Firing; }, [&] { state.Firing = true; }},
        {"MouseX", [&] { return state.MouseX; }, [&] { state.MouseX = 611; }},
        {"MouseY", [&] { return state.MouseY; }, [&] { state.MouseY = 97; }},
        {"AimX", [&] { return state.AimX; }, [&] { state.AimX = 812.25; }},
        {"AimY", [&] { return state.AimY; }, [&] { state.AimY = 3.75; }},
        {"ExplosionDetail", [&] { return state.ExplosionDetail; },
         [&] { state.ExplosionDetail = 2; }},
        {"star 1", [&] { return state.StarX[1]; }, [&] { state.StarX[1] = 1999; }},
    };
    std::vector<double> before;
    for (const auto& k : kept) {
        k.leave();
        // The value is read back rather than repeated from the table, so the later comparison is
        // with what the field really holds.
        before.push_back(k.read());
    }

    // No tick is fired between this press and the checks, so any difference comes from the start
    // itself.
    PressStart();

    EXPECT_EQ(state.PlayerX, 750);
    EXPECT_EQ(state.PlayerY, 750);
    EXPECT_EQ(state.Health, 100);
    EXPECT_EQ(state.NovaCount, 3);
    EXPECT_EQ(state.Progress, 0);
    EXPECT_EQ(state.Score, 0);
    EXPECT_EQ(state.ScoreAwarded, 0);
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        EXPECT_EQ(kept[i].read(), before[i]) << kept[i].name;
    }
    EXPECT_EQ(ShownWindows(), OnlyGame);
    EXPECT_TRUE(Form1->Timer1.Enabled());
}

TEST(NewGame, ASecondGameKeepsTheEnemiesOfTheFirstWhereTheyWere)
{
    RunningProgram program({{mrYes, ""}});
    PressStart();
    TGameState& state = Form1->State;
    // Until three enemies have been alive for a few ticks, so that they have left the places they
    // came in at. A wave of two may reach the ship and burst before the next comes: play on
    // then, however the waves were drawn.
    for (int tick = 0, aliveFor = 0; tick < 2000 && aliveFor < 5; ++tick) {
        Form1->Timer1.Fire();
        // Counts consecutive ticks with at least three enemies: 3, 3, then 2 alive gives 1, 2, 0.
        // The limit of 2000 ticks keeps the loop from running on if that never lasts five ticks.
        aliveFor = LivingEnemies(state).size() >= 3 ? aliveFor + 1 : 0;
    }
    const std::vector<EnemySlot> first = LivingEnemies(state);
    // Without enemies the comparisons after the restart would hold for two empty lists and prove
    // nothing.
    ASSERT_GE(first.size(), 3u);
    const std::int32_t countdown = state.SpawnTimer;
    LeaveGameWithEscape(program);
    ASSERT_EQ(ShownWindows(), OnlyMenu);

    PressStart();
    EXPECT_EQ(LivingEnemies(state), first);
    EXPECT_EQ(state.SpawnTimer, countdown);
    // And they go on from there.
    Form1->Timer1.Fire();
    // The count is checked too, because the lists would also differ if an enemy had merely
    // vanished.
    EXPECT_EQ(LivingEnemies(state).size(), first.size());
    EXPECT_NE(LivingEnemies(state), first);
}

TEST(NewGame, AGameLeftWhilePausedStartsPaused)
{
    RunningProgram program({{mrYes, ""}});
    PressStart();
    Form1->Timer1.Fire();
    // One notch of the wheel is 120 in Qt's units. The pause is checked only after the tick that
    // follows the turn.
    TurnWheel(QtWidgetOf(*Form1), 120);
    Form1->Timer1.Fire();
    ASSERT_EQ(Form1->Caption(), "Zorvanta: ПАУЗА");
    ASSERT_FALSE(Form1->Timer1.Enabled());
    LeaveGameWithEscape(program);
    ASSERT_EQ(ShownWindows(), OnlyMenu);

    PressStart();
    EXPECT_TRUE(Form1->Timer1.Enabled());
    // A new game does not reset TickCount, so the check is relative to the value at the start. The
    // timer is on after the press, the first tick still counts, and that tick then stops the timer
    // again.
    const std::int32_t ticks = Form1->State.TickCount;
    Form1->Timer1.Fire();
    EXPECT_EQ(Form1->State.TickCount, ticks + 1);
    EXPECT_FALSE(Form1->Timer1.Enabled());
    EXPECT_EQ(Form1->Caption(), "Zorvanta: ПАУЗА");
    // A downward turn lets it go on.
    TurnWheel(QtWidgetOf(*Form1), -120);
    // No tick is fired after the downward turn: the turn itself restarts the timer and restores
    // the caption.
    EXPECT_TRUE(Form1->Timer1.Enabled());
    EXPECT_EQ(Form1->Caption(), "Zorvanta: ИГРА");
}

TEST(NewGame, TheSoundSwitchDecidesTheMusicAndTheProgressCount)
{
    struct Case
    {
        bool switchOn;
        int musicPlaying;
        std::int32_t progressAfterFiveTicks;
    };
    const Case cases[] = {{true, 1, 5}, {false, 0, 0}};
    for (const auto& c : cases) {
        RunningProgram program;
        ASSERT_NE(Form1->State.MusicManager, nullptr) << "no audio device, not even a dummy one";
        Click(*Form2, 100, 240);
        QCheckBox& soundSwitch = QtWidgetOf(Form3->CheckBox1);
        // A fresh program has the sound on, so only the silent case needs a click.
        if (!c.switchOn) {
            QTest::mouseClick(&soundSwitch, Qt::LeftButton, Qt::NoModifier,
                              soundSwitch.rect().center());
        }
        ASSERT_EQ(Form3->CheckBox1.Checked(), c.switchOn);
        Click(*Form3, 190, 460);
        ASSERT_EQ(ShownWindows(), OnlyMenu);

        PressStart();
        // The music is loaded even with the sound off; it is just not played.
        ASSERT_NE(Form1->State.MusicSegment, nullptr) << c.switchOn;
        EXPECT_EQ(Form1->State.MusicSegment->PlayingCount(), c.musicPlaying) << c.switchOn;
        for (int tick = 0; tick < 5; ++tick) {
            Form1->Timer1.Fire();
        }
        // Progress grows by 1 a tick with the sound on, so five ticks give 5, and it stays at 0
        // with the sound off.
        EXPECT_EQ(Form1->State.Progress, c.progressAfterFiveTicks) << c.switchOn;
    }
}

TEST(NewGame, EveryStartLoadsTheMusicAnewAndLeavingStopsIt)
{
    RunningProgram program({{mrYes, ""}});
    PressStart();
    // A pointer kept across a restart still means the old segment; the current one has to be read
    // from State again.
    TdxMusicSegment* first = Form1->State.MusicSegment;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PlayingCount(), 1);
    LeaveGameWithEscape(program);
    EXPECT_EQ(first->PlayingCount(), 0);
    EXPECT_FALSE(Form1->Timer1.Enabled());

    PressStart();
    EXPECT_NE(Form1->State.MusicSegment, first);
    EXPECT_EQ(Form1->State.MusicSegment->PlayingCount(), 1);
}

TEST(NewGame, WithoutItsMusicTheGameStillStartsSilent)
{
    // The music file is missing: the game runs all the same, without music, rather than
    // leaving a window that neither ticks nor says why.
    TempDir folder;
    CopyDataWithout(folder, {"data/games.wav"});
    // The program opens its data by relative paths, so the directory must change before the
    // program is built. Destruction runs in reverse: the program goes first, then the directory
    // object, then the folder.
    WorkingDirectory inFolder(folder.Path());
    RunningProgram program;
    // With the manager present, the null segment below comes from the missing file and not from a
    // missing audio device.
    ASSERT_NE(Form1->State.MusicManager, nullptr);
    PressStart();
    EXPECT_EQ(Form1->State.MusicSegment, nullptr);
    EXPECT_EQ(ShownWindows(), OnlyGame);
    EXPECT_TRUE(Form1->Timer1.Enabled());
}

TEST(BackToTheMenu, ADefeatAnsweredOkStopsTheGameAndItsMusicAndTheNextGameGoesOnFromIt)
{
    RunningProgram program({{mrOk, ""}});
    // Starts as true so that the check below also fails if the message never opens and the
    // callback never runs.
    bool tickingWhileOpen = true;
    program.Dialogs.WhileOpen = [&] { tickingWhileOpen = Form1->Timer1.Enabled(); };
    PressStart();
    TGameState& state = Form1->State;
    TdxMusicSegment* music = state.MusicSegment;
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->PlayingCount(), 1);
    // Low enough for a single contact to lose the game. With the ship at (750, 750), enemy 1
    // stands at (728, 728) and touches it on the next tick, while enemy 2 at (450, 550) is too far
    // away to.
    state.Health = 3;
    state.EnemyAlive[1] = true;
    state.EnemyChasing[1] = true;
    state.EnemyKind[1] = 1;
    state.EnemyX[1] = state.PlayerX - 22;
    state.EnemyY[1] = state.PlayerY - 22;
    state.EnemyAlive[2] = true;
    state.EnemyKind[2] = 2;
    state.EnemyX[2] = state.PlayerX - 300;
    state.EnemyY[2] = state.PlayerY - 200;
    // The bullet starts to the right of the ship and flies further right, away from both enemies,
    // so it is still in flight when the game is lost.
    state.BulletActive[1] = true;
    state.BulletX[1] = state.PlayerX + 200;
    state.BulletY[1] = state.PlayerY;
    state.BulletDX[1] = 1;
    state.BulletDY[1] = 0;
    Form1->Timer1.Fire();
    ASSERT_EQ(program.Dialogs.Asked.size(), 1u);
    EXPECT_EQ(program.Dialogs.Asked[0].Text, "Вы проиграли!!!");
    // No tick may run under the message.
    EXPECT_FALSE(tickingWhileOpen);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
    EXPECT_FALSE(Form1->Timer1.Enabled());
    EXPECT_EQ(music->PlayingCount(), 0);

    // The next game starts with what the lost one left: its enemy, its bullet in flight and
    // the burst of the contact that lost it.
    const std::vector<EnemySlot> enemies = LivingEnemies(state);
    ASSERT_EQ(enemies.size(), 1u);
    // Taken after the losing tick, since that tick may itself have moved the bullet and advanced
    // the burst.
    const double bulletX = state.BulletX[1];
    ASSERT_TRUE(state.ExplosionActive[1]);
    const std::int32_t burstFrame = state.ExplosionFrame[1];
    PressStart();
    EXPECT_EQ(LivingEnemies(state), enemies);
    EXPECT_TRUE(state.BulletActive[1]);
    EXPECT_EQ(state.BulletX[1], bulletX);
    EXPECT_TRUE(state.ExplosionActive[1]);
    EXPECT_EQ(state.ExplosionFrame[1], burstFrame);
}

TEST(BackToTheMenu, ClosingTheGameAnsweredYesShowsTheMenuAndNoKeepsPlaying)
{
    // The answers are used in order: No for the first close, Yes for the second.
    RunningProgram program({{mrNo, ""}, {mrYes, ""}});
    PressStart();
    Form1->Close();
    EXPECT_EQ(ShownWindows(), OnlyGame);
    EXPECT_TRUE(Form1->Timer1.Enabled());
    Form1->Close();
    EXPECT_EQ(ShownWindows(), OnlyMenu);
    EXPECT_FALSE(Form1->Timer1.Enabled());
    EXPECT_EQ(program.Dialogs.Asked.size(), 2u);
}
