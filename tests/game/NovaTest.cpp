/*
 * Tests the nova: a ring of particles that starts on the ship, grows by 30 units a tick and kills
 * enemies whose anchor it reaches. LaunchNova takes one from the stock and sets positions and
 * steps, FlyNova draws and moves the particles, and CheckNovaHits compares their new positions
 * with the living enemies. The calls share the Nova arrays, NovaActive and the enemy slots in
 * State, so hits have to be checked after the flight of the same tick.
 */
#include "game/Nova.h"
#include "game/Bullets.h"
#include "tests/game/CombatFixture.h"

#include <optional>
#include <vector>

namespace {

using Nova = CombatTest;

// One tick of the nova as the game runs it: flight, then hits.
void NovaTick(TGameState& State)
{
    // The move comes first, so the first tick already looks for enemies 30 units out, not at the
    // ship itself.
    FlyNova(State);
    CheckNovaHits(State);
}

TEST_F(Nova, LaunchSetsTheRingOnTheShipMovingThirtyATickClockwiseFromRight)
{
    PlaceShip(700, 800);
    State.NovaCount = 2;
    LaunchNova(State);
    EXPECT_EQ(State.NovaCount, 1);
    EXPECT_TRUE(State.NovaActive);
    EXPECT_EQ(State.NovaFrame, 0);
    struct Case
    {
        int particle;
        double dx, dy;
    };
    // The particles are counted from 1, and a quarter of the ring is 75 of them. Y grows
    // downwards, so particle 150 with dy -30 flies up.
    const Case cases[] = {{75, 30, 0}, {150, 0, -30}, {225, -30, 0}, {300, 0, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(State.NovaX[c.particle], 700);
        EXPECT_EQ(State.NovaY[c.particle], 800);
        EXPECT_NEAR(State.NovaDX[c.particle], c.dx, 1e-9) << "particle " << c.particle;
        EXPECT_NEAR(State.NovaDY[c.particle], c.dy, 1e-9) << "particle " << c.particle;
    }
}

TEST_F(Nova, StrikesOnRingsThirtyToFiveHundredSeventyInItsTicksOneToNineteen)
{
    struct Case
    {
        int shipX;
        int ringsOut; // the enemy's anchor, straight right of the ship
        std::optional<int> killedInTick;
    };
    // The reach is 20 and the ring steps by 30, so an anchor on a ring is hit in that ring's tick
    // alone: at 570 units, tick 18 stands at 540 and is 30 short, tick 19 hits. An anchor at 600
    // survives, because the twentieth tick ends the nova before its hits are looked for.
    const Case cases[] = {
        {700, 1, 1},
        {700, 19, 19},
        {700, 20, std::nullopt},
        // Far beyond the arena's right edge, where no particle is drawn any more.
        {1400, 19, 19},
    };
    for (const auto& c : cases) {
        ClearArena();
        PlaceShip(c.shipX, 700);
        PutEnemy(8, 2, c.shipX + 30 * c.ringsOut, 700);
        State.NovaCount = 1;
        LaunchNova(State);
        std::optional<int> killedInTick;
        for (int tick = 1; tick <= 20; ++tick) {
            NovaTick(State);
            EXPECT_EQ(State.NovaActive, tick < 20) << "tick " << tick;
            if (!State.EnemyAlive[8] && !killedInTick) {
                killedInTick = tick;
            }
        }
        // A tick more than the flight has: the particles must stay at 20 * 30 = 600 units.
        NovaTick(State);
        SCOPED_TRACE(testing::Message()
                     << "ship at " << c.shipX << ", enemy " << c.ringsOut << " rings out");
        EXPECT_EQ(killedInTick, c.killedInTick);
        EXPECT_DOUBLE_EQ(State.NovaX[75], c.shipX + 600.0) << "no move after the flight has ended";
        if (c.killedInTick) {
            EXPECT_GE(State.Score, 20);
            EXPECT_LE(State.Score, 119);
            // A burst lies at the enemy's centre, 22 right of and below its anchor, hence y 722
            // for an anchor at 700.
            EXPECT_EQ(Explosions(), (std::vector<Burst>{{2, c.shipX + 30 * c.ringsOut + 22, 722}}));
        } else {
            EXPECT_EQ(State.Score, 0);
        }
    }
}

TEST_F(Nova, SecondLaunchInTheTenthTickStartsAgainAtTheShipForTwentyFullTicks)
{
    PlaceShip(700, 700);
    State.NovaCount = 2;
    LaunchNova(State);
    for (int tick = 1; tick <= 9; ++tick) {
        NovaTick(State);
    }
    // The ship is moved between the launches, so particles left over from the first ring would
    // show up in the end positions checked below.
    PlaceShip(900, 650);
    LaunchNova(State);
    EXPECT_EQ(State.NovaCount, 0);
    for (int tick = 1; tick <= 20; ++tick) {
        NovaTick(State);
        EXPECT_EQ(State.NovaActive, tick < 20) << "tick " << tick << " of the second nova";
    }
    EXPECT_DOUBLE_EQ(State.NovaX[75], 900.0 + 600);
    EXPECT_NEAR(State.NovaY[150], 650.0 - 600, 1e-9);
}

TEST_F(Nova, EmptyStockLaunchesNothing)
{
    State.NovaCount = 0;
    LaunchNova(State);
    EXPECT_EQ(State.NovaCount, 0);
    EXPECT_FALSE(State.NovaActive);
}

TEST_F(Nova, ParticlesAreDrawnWhereTheyStoodBeforeTheMoveAndOnlyInsideTheArena)
{
    // The ship 20 from the left edge: the particles going left leave the arena at once.
    PlaceShip(20, 700);
    State.NovaCount = 1;
    LaunchNova(State);
    ClearFrame();
    FlyNova(State);
    EXPECT_EQ(PaintedBox(clWhite), QRect(400, 300, 1, 1)) << "all 300 on the ship";

    ClearFrame();
    FlyNova(State);
    // The ship stands at (400, 300) on the screen, so the arena's left edge, 20 units away, is at
    // x 380. Particle 225 has reached world x -10, screen x 370, and must not be drawn.
    EXPECT_EQ(PixelAt(430, 300), clWhite) << "particle 75, 30 right";
    EXPECT_EQ(PixelAt(400, 270), clWhite) << "particle 150, 30 up";
    EXPECT_EQ(PixelAt(400, 330), clWhite) << "particle 300, 30 down";
    EXPECT_EQ(PixelAt(370, 300), clBlack) << "particle 225 is in view but left of the arena";
    EXPECT_GE(PaintedBox(clWhite).left(), 400 - 20) << "nothing drawn left of the arena";
}

// Only one particle near the enemies, at (x, y); the rest far away.
void PutLoneParticle(TGameState& State, int particle, double x, double y)
{
    State.NovaActive = true;
    // Index 0 is left alone because the particles run from 1 to NovaParticles.
    for (int i = 1; i <= NovaParticles; ++i) {
        State.NovaX[i] = -5000;
        State.NovaY[i] = -5000;
    }
    State.NovaX[particle] = x;
    State.NovaY[particle] = y;
}

TEST_F(Nova, ParticleHitsWithinTwentyOfTheAnchorNotTheCentre)
{
    constexpr int AnchorX = 300;
    constexpr int AnchorY = 900;
    struct Case
    {
        double particleDX, particleDY; // from the enemy's anchor
        bool hits;
    };
    // The limit is a circle that includes its edge: (12, 16) is exactly 20 away and hits, (14.2,
    // -14.2) is 20.08 away and misses. At (22, 22) the particle is on the enemy's centre, yet 31.1
    // from the anchor.
    const Case cases[] = {
        {-20, 0, true},     {12, 16, true},  {0, 20, true},
        {0, 20.001, false}, {22, 22, false}, {14.2, -14.2, false},
    };
    for (const auto& c : cases) {
        ClearArena();
        PutEnemy(30, 1, AnchorX, AnchorY);
        PutLoneParticle(State, 300, AnchorX + c.particleDX, AnchorY + c.particleDY);
        CheckNovaHits(State);
        SCOPED_TRACE(testing::Message()
                     << "particle at anchor + (" << c.particleDX << ", " << c.particleDY << ")");
        EXPECT_EQ(State.EnemyAlive[30], !c.hits);
        EXPECT_EQ(Explosions().size(), c.hits ? 1u : 0u);
    }
}

TEST_F(Nova, OneParticleKillsEveryEnemyInReachAndScoresWithEveryPopupShowing)
{
    // With no slot free, LeaveScorePopup would give no points. Nova kills must score all the same,
    // 20 to 119 each.
    for (int p = 1; p <= MaxPopups; ++p) {
        State.PopupActive[p] = true;
    }
    // The distances to the three anchors are 10, 15.6 and 21, so the first two die and the third
    // is just out of reach.
    PutLoneParticle(State, 120, 500, 400);
    PutEnemy(3, 1, 510, 400);
    PutEnemy(4, 3, 490, 412);
    PutEnemy(5, 2, 521, 400);
    CheckNovaHits(State);

    EXPECT_FALSE(State.EnemyAlive[3]);
    EXPECT_FALSE(State.EnemyAlive[4]);
    EXPECT_TRUE(State.EnemyAlive[5]);
    EXPECT_GE(State.Score, 2 * 20);
    EXPECT_LE(State.Score, 2 * 119);
    EXPECT_EQ(ShownPopups().size(), static_cast<size_t>(MaxPopups)) << "no popup of its own";
    EXPECT_EQ(Explosions(), (std::vector<Burst>{{1, 532, 422}, {3, 512, 434}}));
}

TEST_F(Nova, EnemyKilledByABulletIsGoneBeforeTheNovaLooks)
{
    PlaceShip(700, 700);
    PutEnemy(1, 2, 730, 700);
    PutBullet(1, 730, 700);
    State.NovaCount = 1;
    LaunchNova(State);
    // After this move particle 75 is exactly on the enemy's anchor, so the nova would kill it too
    // if the bullet did not come first. A second kill would show as a score above the popup's
    // value or as a second burst.
    FlyNova(State);
    CheckBulletHits(State);
    CheckNovaHits(State);

    ASSERT_EQ(ShownPopups(), std::vector<int>{1});
    EXPECT_EQ(State.Score, State.PopupValue[1]);
    EXPECT_EQ(Explosions().size(), 1u);
}

} // namespace
