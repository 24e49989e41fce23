/*
 * Checks the rules the rest of the game builds on: which points count as inside the view and the
 * arena, how numbers are rounded, and what state a newly created game window starts from. The last
 * test creates the window in an empty folder, to show that absent pictures are reported and the
 * game still ticks.
 */
#include "game/GameWindow.h"
#include "tests/game/GameFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

// Both areas include their lower limit and exclude the upper one. With the camera at x = 350, the
// 800-pixel view holds 350 up to just under 1150, so 1149.5 is in and 1150 is out.
TEST(PointTests, ViewAndArenaIncludeTheirLeftAndTopEdgesOnly)
{
    auto state = std::make_unique<TGameState>();
    state->CameraX = 350;
    state->CameraY = 450;
    struct Case
    {
        double x, y;
        bool inView;
    };
    const Case viewCases[] = {
        {350, 450, true},        {350 + 799.5, 450 + 599.5, true},
        {350 + 800, 450, false}, {350, 450 + 600, false},
        {349.99, 500, false},    {400, 449.99, false},
    };
    for (const auto& c : viewCases) {
        EXPECT_EQ(InView(*state, c.x, c.y), c.inView) << c.x << "," << c.y;
    }
    struct ArenaCase
    {
        double x, y;
        bool inArena;
    };
    const ArenaCase arenaCases[] = {
        {0, 0, true},      {1499.99, 1499.99, true}, {1500, 10, false},
        {10, 1500, false}, {-0.01, 10, false},       {10, -0.01, false},
    };
    for (const auto& c : arenaCases) {
        EXPECT_EQ(InArena(c.x, c.y), c.inArena) << c.x << "," << c.y;
    }
}

// Round sends an exact half to the even neighbour, so 1.5 and 2.5 both give 2, unlike std::round,
// which gives 3 for 2.5.
TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case
    {
        double value;
        int rounded;
    };
    const Case cases[] = {{0.5, 0},   {1.5, 2},        {2.5, 2},    {-0.5, 0},
                          {-1.5, -2}, {419.9999, 420}, {2.4999, 2}, {-7.6, -8}};
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value), c.rounded) << c.value;
    }
}

TEST(StartUp, GameWindowLeavesTheStateReadyForTheFirstGame)
{
    DialogScript dialogs;
    auto form = CreateForm<TForm1>();
    const TGameState& state = form->State;

    EXPECT_EQ(state.PlayerX, 750);
    EXPECT_EQ(state.PlayerY, 750);
    EXPECT_EQ(state.Health, 100);
    EXPECT_EQ(state.NovaCount, 3);
    EXPECT_EQ(state.Score, 0);
    EXPECT_EQ(state.Progress, 0);
    // The first spawn delay is random, so its range is checked and not one value.
    EXPECT_GE(state.SpawnTimer, 100);
    EXPECT_LE(state.SpawnTimer, 149);
    for (int i = 1; i <= MaxPopups; ++i) {
        EXPECT_EQ(state.PopupTimer[i], PopupIdle);
        EXPECT_FALSE(state.PopupActive[i]);
    }
    for (int i = 1; i <= MaxEnemies; ++i) {
        EXPECT_FALSE(state.EnemyAlive[i]);
    }
    for (int i = 1; i <= MaxBullets; ++i) {
        EXPECT_FALSE(state.BulletActive[i]);
    }
    for (int i = 1; i <= MaxExplosions; ++i) {
        EXPECT_FALSE(state.ExplosionActive[i]);
    }
    for (int i = 1; i <= StarCount; ++i) {
        // Stars reach half a view beyond each wall, 400 across and 300 down, because the camera
        // shows that much outside the arena when the ship is near a wall.
        EXPECT_TRUE(state.StarX[i] >= -400 && state.StarX[i] <= 1899);
        EXPECT_TRUE(state.StarY[i] >= -300 && state.StarY[i] <= 1799);
    }
    EXPECT_EQ(state.BackBuffer.Width(), 800);
    EXPECT_EQ(state.BackBuffer.Height(), 600);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(form->Caption(), "Zorvanta: ИГРА");
    EXPECT_EQ(form->Cursor(), crNone);
    EXPECT_EQ(form->Timer1.Interval(), 24);
}

TEST(StartUp, MissingPicturesAreReportedByNameAndNotDrawn)
{
    TempDir folder;
    // The pictures are looked up by relative paths, so an empty working folder makes every one of
    // them fail to load.
    WorkingDirectory inFolder(folder.Path());
    DialogScript dialogs;
    auto form = CreateForm<TForm1>();

    std::vector<std::string> reported;
    for (const auto& asked : dialogs.Asked) {
        reported.push_back(asked.Text);
    }
    const char* pictures[] = {"data/UFO.bmp",   "data/pric.bmp",  "data/bomb.bmp", "data/pause.bmp",
                              "data/vrag1.bmp", "data/vrag2.bmp", "data/vrag3.bmp"};
    // Must hold before the loop, which pairs each report with the picture at the same index.
    ASSERT_EQ(reported.size(), std::size(pictures));
    for (size_t i = 0; i < reported.size(); ++i) {
        EXPECT_NE(reported[i].find(pictures[i]), std::string::npos) << reported[i];
    }
    // The game still runs and draws around the missing pictures.
    form->State.PauseRequested = true;
    // The pause request makes this tick reach the pause sign as well, whose picture is also
    // absent.
    form->Timer1Timer();
    EXPECT_TRUE(form->State.ShipImage.Empty());
}
