/*
 * Tests how bullets are fired, flown, matched against enemies and drawn, one step function at a
 * time. Each test sets the game state by hand with the CombatTest helpers, runs the step and reads
 * the outcome from the state's arrays or, for drawing, from the pixels of the back buffer. Slots
 * count from 1 and the lowest free one is taken, so a test can name the slot where a new bullet or
 * popup must appear. Tests with a table call ClearArena before each case, because the state lasts
 * from one case to the next.
 */
#include "game/Bullets.h"
#include "tests/game/CombatFixture.h"

#include <climits>
#include <vector>

namespace {

// Pure red on the black of ClearFrame, so PaintedBox finds the bullet's pixels alone.
constexpr TColor BulletColor = RGB(255, 0, 0);

using Bullets = CombatTest;

TEST_F(Bullets, FiresOnEveryFifthTickFromTheBarrelEndAlongTheAim)
{
    struct Case
    {
        bool firing;
        int tick;
        bool fires;
    };
    // Zero and negative multiples of five fire too, as their remainder is 0; INT_MIN leaves -3 and
    // does not. The last case has a firing tick but no trigger.
    const Case cases[] = {
        {true, 5, true},  {true, 10, true}, {true, 0, true},        {true, -5, true},
        {true, 7, false}, {true, 9, false}, {true, INT_MIN, false}, {false, 10, false},
    };
    for (const auto& c : cases) {
        ClearArena();
        PlaceShip(700, 800);
        State.AimX = 12.5;
        State.AimY = -16;
        State.Firing = c.firing;
        State.TickCount = c.tick;
        // With slots 1 and 3 taken, the new bullet must land in 2, and a second one would show in
        // 4.
        PutBullet(1, 10, 10);
        PutBullet(3, 10, 10);
        FireBullet(State, false);
        SCOPED_TRACE(testing::Message() << "firing " << c.firing << ", tick " << c.tick);
        ASSERT_EQ(State.BulletActive[2], c.fires) << "the lowest free slot";
        EXPECT_FALSE(State.BulletActive[4]) << "one bullet a tick";
        if (c.fires) {
            // The aim serves both as the offset from the ship and as the speed: 700 + 12.5 = 712.5
            // and 800 - 16 = 784.
            EXPECT_EQ(State.BulletX[2], 712.5);
            EXPECT_EQ(State.BulletY[2], 784);
            EXPECT_EQ(State.BulletDX[2], 12.5);
            EXPECT_EQ(State.BulletDY[2], -16);
        }
    }
}

TEST_F(Bullets, GunSoundsOnlyWithTheSwitchOnAndNeverWhenTwentyBulletsFly)
{
    // A failed ASSERT inside LoadEffects leaves only that helper; this wrapper ends the test as
    // well, before it uses sounds that did not load.
    ASSERT_NO_FATAL_FAILURE(LoadEffects());
    struct Case
    {
        bool soundSwitchOn;
        bool allInFlight;
        bool fires;
        int gunsPlaying;
    };
    // The full case has to stay last: the check after the loop needs all slots taken and the gun
    // silent.
    const Case cases[] = {
        {true, false, true, 1},
        {false, false, true, 0},
        {true, true, false, 0},
    };
    for (const auto& c : cases) {
        ClearArena();
        // The tones are long, so a shot from the case before would still be playing and be counted
        // again.
        Stop(State.GunSound);
        if (c.allInFlight) {
            for (int b = 1; b <= MaxBullets; ++b) {
                // Each bullet gets its own x, so an overwritten slot would show.
                PutBullet(b, 100 + b, 100);
            }
        }
        State.Firing = true;
        State.TickCount = 15;
        State.AimX = 20;
        State.AimY = 0;
        FireBullet(State, c.soundSwitchOn);
        SCOPED_TRACE(testing::Message()
                     << "switch " << c.soundSwitchOn << ", all in flight " << c.allInFlight);
        EXPECT_EQ(State.GunSound->PlayingCount(), c.gunsPlaying);
        EXPECT_EQ(State.BoomSound->PlayingCount(), 0);
        if (c.allInFlight) {
            for (int b = 1; b <= MaxBullets; ++b) {
                EXPECT_EQ(State.BulletX[b], 100 + b) << "no bullet is replaced";
            }
        } else {
            EXPECT_EQ(State.BulletActive[1], c.fires);
        }
    }

    // Once a bullet is spent the next firing tick takes its slot.
    State.BulletActive[7] = false;
    // Trigger, tick 15 and aim (20, 0) still stand from the last case, so slot 7, the only free
    // one, is filled at once.
    FireBullet(State, true);
    EXPECT_TRUE(State.BulletActive[7]);
    EXPECT_EQ(State.BulletX[7], State.PlayerX + 20);
    EXPECT_EQ(State.GunSound->PlayingCount(), 1);
}

TEST_F(Bullets, HitsWithinTwentyOfTheAnchorNotTheCentre)
{
    constexpr int AnchorX = 600;
    constexpr int AnchorY = 500;
    struct Case
    {
        double bulletDX, bulletDY; // from the enemy's anchor
        bool hits;
    };
    // The reach is a circle whose edge counts: (-12, 16) is exactly 20 away and hits, while
    // (-14.2, 14.2) is about 20.08 away and misses, though neither offset alone passes 20.
    const Case cases[] = {
        {20, 0, true},
        {0, -20, true},
        {-12, 16, true},
        {0, 0, true},
        {20.001, 0, false},
        {-14.2, 14.2, false},
        // Through the middle of the 44 x 44 picture, but more than 20 from its corner.
        {22, 22, false},
        {22, 5, false},
    };
    for (const auto& c : cases) {
        ClearArena();
        PutEnemy(5, 2, AnchorX, AnchorY);
        PutBullet(3, AnchorX + c.bulletDX, AnchorY + c.bulletDY);
        CheckBulletHits(State);
        SCOPED_TRACE(testing::Message()
                     << "bullet at anchor + (" << c.bulletDX << ", " << c.bulletDY << ")");
        EXPECT_EQ(State.EnemyAlive[5], !c.hits);
        EXPECT_EQ(State.BulletActive[3], !c.hits);
        if (c.hits) {
            ASSERT_EQ(ShownPopups(), std::vector<int>{1});
            // Popup and explosion sit at the picture's centre, half of 44 from the anchor,
            // although the hit is measured from the anchor itself.
            EXPECT_EQ(State.PopupX[1], AnchorX + 22);
            EXPECT_EQ(State.PopupY[1], AnchorY + 22);
            EXPECT_EQ(State.PopupTimer[1], PopupIdle);
            EXPECT_GE(State.PopupValue[1], 100);
            EXPECT_LE(State.PopupValue[1], 399);
            // Holds because ClearArena put the score back to 0 before this kill.
            EXPECT_EQ(State.Score, State.PopupValue[1]);
            EXPECT_EQ(Explosions(), (std::vector<Burst>{{2, AnchorX + 22, AnchorY + 22}}));
        } else {
            EXPECT_TRUE(ShownPopups().empty());
            EXPECT_EQ(State.Score, 0);
            EXPECT_TRUE(Explosions().empty());
        }
    }
}

// One bullet can kill several enemies in the same step: the first lies 10 from enemy 2 and about
// 11.2 from enemy 6, the second 5 from enemy 9.
TEST_F(Bullets, SpentBulletStillKillsEveryEnemyInReachEachWithItsOwnPopup)
{
    PutEnemy(2, 1, 300, 300);
    PutEnemy(6, 3, 315, 290);
    PutEnemy(7, 2, 340, 300); // 30 from the first bullet
    PutEnemy(9, 1, 900, 900);
    PutBullet(1, 310, 300);
    PutBullet(2, 900, 905);
    // A score other than 0 shows that the kills add to it rather than replace it.
    State.Score = 1000;
    CheckBulletHits(State);

    EXPECT_FALSE(State.EnemyAlive[2]);
    EXPECT_FALSE(State.EnemyAlive[6]);
    EXPECT_TRUE(State.EnemyAlive[7]);
    EXPECT_FALSE(State.EnemyAlive[9]);
    EXPECT_FALSE(State.BulletActive[1]);
    EXPECT_FALSE(State.BulletActive[2]);
    ASSERT_EQ(ShownPopups(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(State.PopupX[1], 322);
    EXPECT_EQ(State.PopupY[2], 312);
    EXPECT_EQ(State.PopupX[3], 922);
    EXPECT_EQ(State.Score, 1000 + State.PopupValue[1] + State.PopupValue[2] + State.PopupValue[3]);
    // Each burst takes the kind of its enemy, and the list follows explosion slots, so the kills
    // must come in the order 2, 6, 9.
    EXPECT_EQ(Explosions(), (std::vector<Burst>{{1, 322, 322}, {3, 337, 312}, {1, 922, 922}}));
}

// The points come with the popup: when no popup slot is free the score stays put, yet enemy and
// bullet still go and the explosion still starts.
TEST_F(Bullets, KillWithEveryPopupShowingScoresNothing)
{
    for (int p = 1; p <= MaxPopups; ++p) {
        State.PopupActive[p] = true;
        State.PopupValue[p] = 111;
    }
    PutEnemy(1, 3, 400, 400);
    PutBullet(1, 410, 400);
    CheckBulletHits(State);

    EXPECT_FALSE(State.EnemyAlive[1]);
    EXPECT_FALSE(State.BulletActive[1]);
    EXPECT_EQ(State.Score, 0);
    EXPECT_EQ(ShownPopups().size(), static_cast<size_t>(MaxPopups));
    EXPECT_EQ(Explosions(), (std::vector<Burst>{{3, 422, 422}}));
}

TEST_F(Bullets, BulletLeavingTheArenaIsSpentAndBurstsFiveBeyondItsPoint)
{
    struct Case
    {
        double x, y, dx, dy;
        bool spent;
        Burst burst;
    };
    // The new position decides, not the direction: x = 1494 and -5 still fly, 1495 and -5.5 are
    // spent, and the last bullet is spent although it heads back in. Burst points round halves to
    // the even number: 1497.5 + 5 = 1502.5 gives 1502, and 700.5 + 5 = 705.5 gives 706.
    const Case cases[] = {
        {1489, 100, 5, 0, false, {}},
        {1490, 100, 5, 0, true, {2, 1500, 105}},
        {-4, 100, -1, 0, false, {}},
        {-4, 100, -1.5, 0, true, {2, 0, 105}},
        {700, 1492.5, 0, 5, true, {2, 705, 1502}},
        {700.5, -10, 0, 2, true, {2, 706, -3}},
    };
    for (const auto& c : cases) {
        ClearArena();
        PutBullet(4, c.x, c.y, c.dx, c.dy);
        FlyBullets(State);
        SCOPED_TRACE(testing::Message() << "bullet from (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(State.BulletX[4], c.x + c.dx);
        EXPECT_EQ(State.BulletY[4], c.y + c.dy);
        EXPECT_EQ(State.BulletActive[4], !c.spent);
        EXPECT_EQ(Explosions(), c.spent ? std::vector<Burst>{c.burst} : std::vector<Burst>{});
    }
}

TEST_F(Bullets, DrawnCentredOnItsPointWhileTheViewHoldsItAndTenBeyond)
{
    MakeTestPicture(State.BulletImage, 10, 10, BulletColor);
    // Puts the camera at (0, 0).
    PlaceShip(ViewWidth / 2, ViewHeight / 2); // the view's pixels are world units
    struct Case
    {
        double x, y;
        QRect drawn;
    };
    // The corner is the point less 5, halves rounded to even: 789.5 gives 784.5, so 784. For y =
    // 3.5 it is -1.5, so -2, and the frame's edge cuts the 10 rows to 8.
    const Case cases[] = {
        {100, 100, QRect(95, 95, 10, 10)},
        {789.5, 200, QRect(784, 195, 10, 10)},
        {200, 3.5, QRect(195, 0, 10, 8)},
        // The picture would fit, but the point 10 beyond is out of view.
        {790, 200, QRect()},
        {100, 590, QRect()},
        {-0.5, 100, QRect()},
    };
    for (const auto& c : cases) {
        ClearArena();
        // PaintedBox joins all matching pixels, so a bullet left from the case before would widen
        // the box.
        ClearFrame();
        PutBullet(6, c.x, c.y);
        DrawBullets(State);
        EXPECT_EQ(PaintedBox(BulletColor), c.drawn) << "bullet at (" << c.x << ", " << c.y << ")";
    }
}

} // namespace
