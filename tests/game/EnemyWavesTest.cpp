/*
 * Checks enemies from the spawn countdown through their approach path to the chase and the
 * drawing. The tests set up a TGameState directly, call SpawnWave, UpdateWaves, MoveEnemies or
 * DrawEnemies on it, and read back slots, anchors or back-buffer pixels. The random generator is
 * shared state: a test that predicts draws seeds it, takes the expected draws in order, then seeds
 * it again with the same value before the call, so a wrong order or an extra draw shows up.
 * Table-driven tests call SetUp again for each case, and since SetUp reseeds too, a case's own
 * seeding has to come after it.
 */
#include "game/EnemyWaves.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

// An anchor is the sprite's top left corner, so half of this, 22, is what the tests add to reach
// an enemy's centre.
constexpr int SpriteSize = 44;
// Indexed by enemy kind, which starts at 1; entry 0 only fills the gap. The three colours differ
// from each other and from black, so one pixel tells which kind was drawn there, if any.
constexpr TColor KindColor[] = {0, RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// Defaulted equality lets whole vectors of places be compared in one EXPECT_EQ, where order counts
// as well as value.
struct Offset
{
    int X;
    int Y;
    bool operator==(const Offset&) const = default;
};
// Lives in the same namespace as Offset so that googletest finds it by argument-dependent lookup
// and prints coordinates on failure instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Offset& o)
{
    return out << "(" << o.X << ", " << o.Y << ")";
}

class EnemyWavesTest : public ::testing::Test
{
protected:
    // Also called by hand inside loops: replacing the whole state is what keeps enemies and timers
    // of one case out of the next.
    void SetUp() override
    {
        RandSeed(12345);
        State = std::make_unique<TGameState>();
        State->BackBuffer.SetSize(ViewWidth, ViewHeight);
        for (int kind = 1; kind <= 3; ++kind) {
            TBitmap& picture = State->EnemyImage[kind];
            picture.SetSize(SpriteSize, SpriteSize);
            picture.Canvas().Brush.Color = KindColor[kind];
            picture.Canvas().FillRect({0, 0, SpriteSize, SpriteSize});
        }
        PlacePlayer(700, 800);
    }

    // Keeps the ship in the middle of the view. With an 800 x 600 view, a ship at (700, 800) puts
    // the camera at (300, 500).
    void PlacePlayer(int x, int y)
    {
        State->PlayerX = x;
        State->PlayerY = y;
        State->CameraX = x - ViewWidth / 2;
        State->CameraY = y - ViewHeight / 2;
    }

    // Slots are numbered from 1 and come back in ascending order. For a wave spawned into an empty
    // table this is also the creation order, which the expected lists of places rely on.
    std::vector<int> AliveSlots() const
    {
        std::vector<int> slots;
        for (int slot = 1; slot <= MaxEnemies; ++slot) {
            if (State->EnemyAlive[slot]) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // Where an enemy's anchor stands relative to its formation centre.
    Offset FromCentre(int slot) const
    {
        return {State->EnemyX[slot] - State->EnemyCenterX[slot],
                State->EnemyY[slot] - State->EnemyCenterY[slot]};
    }
    std::vector<Offset> OffsetsFromCentre() const
    {
        std::vector<Offset> offsets;
        for (int slot : AliveSlots()) {
            offsets.push_back(FromCentre(slot));
        }
        return offsets;
    }

    // A live enemy that already chases the ship, its anchor at (x, y).
    void PutChaser(int slot, int kind, int x, int y)
    {
        // The formation centre, step and inbound flag are left as they were, so FromCentre says
        // nothing useful about a slot filled here.
        State->EnemyAlive[slot] = true;
        State->EnemyChasing[slot] = true;
        State->EnemyKind[slot] = kind;
        State->EnemyX[slot] = x;
        State->EnemyY[slot] = y;
    }

    TColor PixelAt(int x, int y) { return State->BackBuffer.Canvas().Pixels(x, y); }

    std::unique_ptr<TGameState> State;
};

// Anchors relative to the centre, in creation order, at the first movement (radius 250) and
// at the 11th (radius 200, a ring a fifth of a turn on, clockwise).
struct PathCase
{
    TFormation Formation;
    int Count;
    std::vector<Offset> AtFullRadius;
    std::vector<Offset> AtEleventhMovement;
};

TEST_F(EnemyWavesTest, RingAndRowStandOnTheirPathsAndMeetOnTheCentre)
{
    // Ring places are an eighth of a turn apart, and angle a at radius r gives (r sin a, -r cos
    // a), with 0 straight up. A ring of two starts at -45 and 0 degrees: (-177, -177) and (0,
    // -250). Ten steps later the first has turned 72 degrees to 27, and at radius 200 stands at
    // (91, -178). A row does not turn; its spacing shrinks with the radius, from 100 to 80.
    const PathCase cases[] = {
        {RingFormation, 2, {{-177, -177}, {0, -250}}, {{91, -178}, {190, -62}}},
        {RingFormation,
         8,
         {{0, 250},
          {-177, 177},
          {-250, 0},
          {-177, -177},
          {0, -250},
          {177, -177},
          {250, 0},
          {177, 177}},
         {{-190, 62},
          {-178, -91},
          {-62, -190},
          {91, -178},
          {190, -62},
          {178, 91},
          {62, 190},
          {-91, 178}}},
        {RowFormation,
         3,
         {{-100, -250}, {0, -250}, {100, -250}},
         {{-80, -200}, {0, -200}, {80, -200}}},
        {RowFormation,
         4,
         {{-150, -250}, {-50, -250}, {50, -250}, {150, -250}},
         {{-120, -200}, {-40, -200}, {40, -200}, {120, -200}}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "formation " << c.Formation << ", count " << c.Count);
        SetUp();
        SpawnWave(*State, c.Formation, c.Count);
        EXPECT_EQ(OffsetsFromCentre(), c.AtFullRadius) << "at creation";
        // Creation already places the enemy at step 0, and the first movement places it there
        // again before the step advances. Hence movement n shows radius 250 - 5 * (n - 1) on the
        // way in: 200 at the 11th and 0 at the 51st.
        MoveEnemies(*State);
        EXPECT_EQ(OffsetsFromCentre(), c.AtFullRadius) << "first movement";
        for (int movement = 2; movement <= 11; ++movement) {
            MoveEnemies(*State);
        }
        EXPECT_EQ(OffsetsFromCentre(), c.AtEleventhMovement) << "11th movement";
        for (int movement = 12; movement <= 51; ++movement) {
            MoveEnemies(*State);
        }
        EXPECT_EQ(OffsetsFromCentre(), std::vector<Offset>(c.Count, Offset{0, 0}))
            << "51st movement";
    }
}

TEST_F(EnemyWavesTest, ScatterEnemiesMoveStraightInAlongTheirOwnDirections)
{
    SpawnWave(*State, ScatterFormation, 9);
    ASSERT_EQ(AliveSlots().size(), 9u);
    for (int slot : AliveSlots()) {
        EXPECT_GE(State->EnemyAngle[slot], 0.0);
        EXPECT_LT(State->EnemyAngle[slot], 2 * std::numbers::pi);
    }
    const auto expectOnRadius = [&](double radius, const char* when) {
        for (int slot : AliveSlots()) {
            const Offset o = FromCentre(slot);
            const double angle = State->EnemyAngle[slot];
            // Rounding moves each coordinate by at most 0.5, so the distance can be off by up to
            // about 0.71; the per-axis checks below can be tighter.
            EXPECT_NEAR(std::hypot(o.X, o.Y), radius, 1.0) << when << ", slot " << slot;
            EXPECT_NEAR(o.X, radius * std::sin(angle), 0.5) << when << ", slot " << slot;
            EXPECT_NEAR(o.Y, -radius * std::cos(angle), 0.5) << when << ", slot " << slot;
        }
    };
    expectOnRadius(250, "at creation");
    MoveEnemies(*State);
    expectOnRadius(250, "first movement");
    for (int movement = 2; movement <= 11; ++movement) {
        MoveEnemies(*State);
    }
    expectOnRadius(200, "11th movement");
    for (int movement = 12; movement <= 51; ++movement) {
        MoveEnemies(*State);
    }
    EXPECT_EQ(OffsetsFromCentre(), std::vector<Offset>(9, Offset{0, 0})) << "51st movement";
}

TEST_F(EnemyWavesTest, ApproachClosesInOverFiftyStepsOpensOutOverFiftyThenChases)
{
    SpawnWave(*State, RowFormation, 3);
    // In a row of three the second enemy has no sideways offset, so its height above the centre is
    // the radius itself.
    const int middle = 2;
    std::vector<int> radii;
    for (int movement = 1; movement <= 100; ++movement) {
        ASSERT_FALSE(State->EnemyChasing[middle]) << "before movement " << movement;
        MoveEnemies(*State);
        radii.push_back(State->EnemyCenterY[middle] - State->EnemyY[middle]);
        // The direction flips at the end of movement 50, when the enemy still stands at radius 5;
        // radius 0 is shown one movement later.
        EXPECT_EQ(State->EnemyInbound[middle], movement < 50) << "movement " << movement;
    }
    std::vector<int> expected;
    // 51 values inward and 49 outward make the 100 movements. The way out stops at 245, because
    // the step is back at 0 after movement 100 and the chase takes over before 250 is shown again.
    for (int r = 250; r >= 0; r -= 5) {
        expected.push_back(r);
    }
    for (int r = 5; r <= 245; r += 5) {
        expected.push_back(r);
    }
    EXPECT_EQ(radii, expected);
    EXPECT_EQ(State->EnemyStep[middle], 0);
    EXPECT_TRUE(State->EnemyChasing[middle]);
}

TEST_F(EnemyWavesTest, RingOfNineSendsTwoEnemiesAlongOnePath)
{
    SpawnWave(*State, RingFormation, 9);
    ASSERT_EQ(AliveSlots().size(), 9u);
    // Nine places at an eighth of a turn each span a full turn from first to last, so -pi and +pi
    // name the same direction and the two enemies coincide.
    EXPECT_DOUBLE_EQ(State->EnemyAngle[1], -std::numbers::pi);
    EXPECT_DOUBLE_EQ(State->EnemyAngle[9], std::numbers::pi);
    EXPECT_EQ(FromCentre(1), (Offset{0, 250})) << "starts straight below the centre";
    // The comparison ends after movement 100, the last one on the path. From then on both chase,
    // with speeds drawn separately, and may drift apart.
    for (int movement = 0; movement <= 100; ++movement) {
        EXPECT_EQ(FromCentre(1), FromCentre(9)) << "after movement " << movement;
        MoveEnemies(*State);
    }
}

// The slots left free before a wave, and the slots the wave must fill with its places in order.
struct FreeSlotCase
{
    std::vector<int> FreeSlots;
    TFormation Formation;
    int Count;
    std::vector<int> Created;
    std::vector<Offset> Places;
};

TEST_F(EnemyWavesTest, WaveFillsTheLowestFreeSlotsInTheOrderOfItsPlaces)
{
    // Places are handed out from the first one and the rest of the wave is dropped when slots run
    // out. A ring of five starts at -90 degrees, so three free slots get -90, -45 and 0 degrees.
    // In the third case slot 30 stays free because the wave is used up.
    const FreeSlotCase cases[] = {
        {{2, 5, 6}, RingFormation, 5, {2, 5, 6}, {{-250, 0}, {-177, -177}, {0, -250}}},
        {{30}, RowFormation, 4, {30}, {{-150, -250}}},
        {{1, 3, 29, 30}, RowFormation, 3, {1, 3, 29}, {{-100, -250}, {0, -250}, {100, -250}}},
        {{}, RingFormation, 9, {}, {}},
    };
    for (const FreeSlotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.FreeSlots.size() << " free, wave of " << c.Count);
        SetUp();
        for (int slot = 1; slot <= MaxEnemies; ++slot) {
            // Occupants get the scatter kind, which no case spawns, so the kind alone identifies
            // new enemies below. Anchors that depend on the slot number reveal an occupant that
            // was replaced.
            PutChaser(slot, ScatterFormation, 10 * slot, 20 * slot);
        }
        for (int slot : c.FreeSlots) {
            State->EnemyAlive[slot] = false;
        }
        SpawnWave(*State, c.Formation, c.Count);
        std::vector<int> created;
        std::vector<Offset> places;
        for (int slot = 1; slot <= MaxEnemies; ++slot) {
            if (State->EnemyKind[slot] == c.Formation) {
                created.push_back(slot);
                places.push_back(FromCentre(slot));
                EXPECT_TRUE(State->EnemyAlive[slot]);
                EXPECT_TRUE(State->EnemyInbound[slot]);
                EXPECT_FALSE(State->EnemyChasing[slot]);
                EXPECT_EQ(State->EnemyStep[slot], 0);
                // The centre is the ship's position at the moment of creation.
                EXPECT_EQ(State->EnemyCenterX[slot], State->PlayerX);
                EXPECT_EQ(State->EnemyCenterY[slot], State->PlayerY);
            } else if (State->EnemyAlive[slot]) {
                EXPECT_TRUE(State->EnemyChasing[slot]) << "slot " << slot << " was overwritten";
                EXPECT_EQ(State->EnemyX[slot], 10 * slot) << "slot " << slot << " was overwritten";
            }
        }
        EXPECT_EQ(created, c.Created);
        EXPECT_EQ(places, c.Places);
    }
}

TEST_F(EnemyWavesTest, ScatterDrawsAnAngleOnlyForEnemiesThatFindASlot)
{
    for (int slot = 1; slot <= MaxEnemies; ++slot) {
        PutChaser(slot, RingFormation, 0, 0);
    }
    // Two free slots for a wave of six: the first two enemies get in and four are dropped.
    State->EnemyAlive[4] = false;
    State->EnemyAlive[9] = false;
    RandSeed(77);
    const double first = Random();
    const double second = Random();
    const double next = Random();
    RandSeed(77);
    SpawnWave(*State, ScatterFormation, 6);
    EXPECT_DOUBLE_EQ(State->EnemyAngle[4], first * 2 * std::numbers::pi);
    EXPECT_DOUBLE_EQ(State->EnemyAngle[9], second * 2 * std::numbers::pi);
    // Equal only if exactly two numbers were consumed; a draw for a dropped enemy would shift
    // everything random that follows.
    EXPECT_EQ(Random(), next) << "the four dropped enemies drew angles";
}

TEST_F(EnemyWavesTest, NewEnemyIsDrawnOnItsPathInTheTickItIsCreated)
{
    // The camera lands at (-100, 0) and the row's anchors at (200, 50), (300, 50) and (400, 50).
    // The two stale anchors are also inside the view, so a sprite wrongly drawn there would be
    // seen.
    PlacePlayer(300, 300);
    // Slot 1 was never used (anchor 0, 0); slot 2 keeps its previous occupant's anchor.
    State->EnemyX[2] = 600;
    State->EnemyY[2] = 500;
    SpawnWave(*State, RowFormation, 3);
    // No MoveEnemies comes between, so the anchors drawn here must have been set by SpawnWave
    // itself.
    DrawEnemies(*State);
    const auto atCentre = [&](int worldX, int worldY) {
        return PixelAt(worldX + 22 - State->CameraX, worldY + 22 - State->CameraY);
    };
    EXPECT_EQ(atCentre(0, 0), clBlack);
    EXPECT_EQ(atCentre(600, 500), clBlack);
    EXPECT_EQ(atCentre(200, 50), KindColor[RowFormation]);
    EXPECT_EQ(atCentre(300, 50), KindColor[RowFormation]);
    EXPECT_EQ(atCentre(400, 50), KindColor[RowFormation]);
}

TEST_F(EnemyWavesTest, FullTableTakesNoEnemyButStartsTheNextInterval)
{
    for (int slot = 1; slot <= MaxEnemies; ++slot) {
        PutChaser(slot, RowFormation, slot, -slot);
    }
    // One tick from expiry, so the single UpdateWaves call below triggers a wave.
    State->SpawnTimer = 1;
    RandSeed(5);
    const int interval = Random(100) + 100;
    // Formation and count are drawn even though no enemy fits; their values do not matter here,
    // only that the generator moves on past them.
    Random(3);
    Random(8);
    const double afterWave = Random();
    RandSeed(5);
    UpdateWaves(*State);
    EXPECT_EQ(State->SpawnTimer, interval);
    EXPECT_EQ(Random(), afterWave) << "the wave drew more than interval, formation and count";
    for (int slot = 1; slot <= MaxEnemies; ++slot) {
        EXPECT_EQ(State->EnemyKind[slot], RowFormation);
        EXPECT_TRUE(State->EnemyChasing[slot]);
        EXPECT_EQ(State->EnemyX[slot], slot);
    }
}

TEST_F(EnemyWavesTest, CountdownThatHasNotExpiredDoesNothingElse)
{
    State->SpawnTimer = 5;
    RandSeed(9);
    const double next = Random();
    RandSeed(9);
    UpdateWaves(*State);
    EXPECT_EQ(State->SpawnTimer, 4);
    EXPECT_TRUE(AliveSlots().empty());
    EXPECT_EQ(Random(), next);
}

// The interval row each difficulty count must use: Random(Spread) + Shortest.
struct TierCase
{
    std::int32_t Progress;
    int Spread;
    int Shortest;
};

TEST_F(EnemyWavesTest, ExpiryDrawsIntervalByDifficultyThenFormationThenCount)
{
    // The values sit on both sides of each threshold: 1999 still uses the first row and 2000 the
    // second, likewise at 5000, 7500 and 9000. Intervals run from Shortest to Shortest + Spread -
    // 1, so 15 to 109 from 7500 and 30 to 109 from 9000.
    const TierCase cases[] = {
        {0, 100, 100},   {1998, 100, 100}, {1999, 100, 100}, {2000, 100, 80},  {4998, 100, 80},
        {4999, 100, 80}, {5000, 85, 50},   {7498, 85, 50},   {7499, 85, 50},   {7500, 95, 15},
        {8998, 95, 15},  {8999, 95, 15},   {9000, 80, 30},   {250000, 80, 30},
    };
    for (const TierCase& c : cases) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "Progress " << c.Progress << ", seed " << seed);
            SetUp();
            State->Progress = c.Progress;
            State->SpawnTimer = 1;
            RandSeed(seed);
            const int interval = Random(c.Spread) + c.Shortest;
            const int formation = Random(3) + 1;
            // Between 2 and 9 enemies, which fit in the table emptied by SetUp, so the number
            // alive equals the count drawn. Scatter angles are drawn only after this and cannot
            // disturb the three values.
            const int count = Random(8) + 2;
            RandSeed(seed);
            UpdateWaves(*State);
            ASSERT_EQ(State->SpawnTimer, interval);
            const std::vector<int> alive = AliveSlots();
            ASSERT_EQ(static_cast<int>(alive.size()), count);
            for (int slot : alive) {
                ASSERT_EQ(State->EnemyKind[slot], formation);
            }
        }
    }
}

TEST_F(EnemyWavesTest, ChaseDrawsASpeedForEachAxisXFirst)
{
    // The centre is 300 left of and 400 above the ship: shares 0.6 and 0.8 of the direction,
    // so a speed of 5 or 6 moves x by 3 or 4 and y by 4 or 5.
    bool sawXFastYSlow = false;
    bool sawXSlowYFast = false;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SetUp();
        PutChaser(3, RingFormation, State->PlayerX - 22 - 300, State->PlayerY - 22 - 400);
        RandSeed(seed);
        // A draw of 1 means speed 6, otherwise 5. Along x that is 3.6 rounded to 4, or 3; along y
        // 4.8 rounded to 5, or 4.
        const bool xFast = Random(2) == 1;
        const bool yFast = Random(2) == 1;
        sawXFastYSlow |= xFast && !yFast;
        sawXSlowYFast |= !xFast && yFast;
        RandSeed(seed);
        MoveEnemies(*State);
        EXPECT_EQ(State->EnemyX[3], State->PlayerX - 22 - 300 + (xFast ? 4 : 3));
        EXPECT_EQ(State->EnemyY[3], State->PlayerY - 22 - 400 + (yFast ? 5 : 4));
    }
    // If both draws agreed for every seed, swapping the axes would go unnoticed, so both mixed
    // outcomes must have occurred.
    EXPECT_TRUE(sawXFastYSlow && sawXSlowYFast) << "the seeds never told the two draws apart";
}

TEST_F(EnemyWavesTest, ChaserCentredOnTheShipStaysPut)
{
    // The sprite's centre coincides with the ship, so there is no direction to move in and the
    // distance to divide by is zero; the anchor must hold whatever speeds are drawn.
    PutChaser(1, RowFormation, State->PlayerX - 22, State->PlayerY - 22);
    for (int tick = 0; tick < 10; ++tick) {
        MoveEnemies(*State);
    }
    EXPECT_EQ(State->EnemyX[1], State->PlayerX - 22);
    EXPECT_EQ(State->EnemyY[1], State->PlayerY - 22);
}

// A camera position, an enemy anchor and whether the enemy shows.
struct DrawCase
{
    int CameraX;
    int CameraY;
    int AnchorX;
    int AnchorY;
    bool Drawn;
};

TEST_F(EnemyWavesTest, OnlyEnemiesCentredInTheArenaAreDrawnButAllKeepMoving)
{
    // The centre, anchor + 22, decides: it must be from 0 to 1499 on both axes. Anchor -22 gives 0
    // and is drawn, -23 gives -1 and is not; 1477 gives 1499 and is drawn, 1478 gives 1500 and is
    // not.
    const DrawCase cases[] = {
        {-100, -100, -23, 300, false},
        {-100, -100, -22, 300, true},
        {-100, -100, 300, -23, false},
        {-100, -100, 300, -22, true},
        {1000, 1000, 1478, 1200, false},
        {1000, 1000, 1477, 1200, true},
        {1000, 1000, 1200, 1478, false},
        {1000, 1000, 1200, 1477, true},
        // Partly outside the view: clipped, not skipped.
        {100, 100, 70, 300, true},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor (" << c.AnchorX << ", " << c.AnchorY << ")");
        SetUp();
        // Overrides the camera alone; the ship stays at (700, 800), away from the anchors, so the
        // chaser has somewhere to go.
        State->CameraX = c.CameraX;
        State->CameraY = c.CameraY;
        PutChaser(1, ScatterFormation, c.AnchorX, c.AnchorY);
        DrawEnemies(*State);
        // The bottom right pixel of the sprite is tested because it is in view even in the clipped
        // case: anchor 70 with camera 100 loses 30 columns on the left, and its last column lands
        // at 13. The pixel one further right checks the width.
        const int right = c.AnchorX - c.CameraX + SpriteSize - 1;
        const int bottom = c.AnchorY - c.CameraY + SpriteSize - 1;
        EXPECT_EQ(PixelAt(right, bottom), c.Drawn ? KindColor[ScatterFormation] : clBlack);
        EXPECT_EQ(PixelAt(right + 1, bottom), clBlack);
        MoveEnemies(*State);
        EXPECT_NE((Offset{State->EnemyX[1], State->EnemyY[1]}), (Offset{c.AnchorX, c.AnchorY}))
            << "did not move";
    }
}

TEST_F(EnemyWavesTest, LaterSlotIsDrawnOverEarlierAndFreeSlotsAreNot)
{
    // With the camera at the origin, world and buffer coordinates are the same.
    State->CameraX = 0;
    State->CameraY = 0;
    PutChaser(1, RingFormation, 100, 100);
    PutChaser(2, RowFormation, 120, 120);
    PutChaser(3, ScatterFormation, 300, 300);
    State->EnemyAlive[3] = false;
    DrawEnemies(*State);
    // (110, 110) is covered by slot 1 alone, while (130, 130) lies under both sprites, where the
    // later slot has to win.
    EXPECT_EQ(PixelAt(110, 110), KindColor[RingFormation]);
    EXPECT_EQ(PixelAt(130, 130), KindColor[RowFormation]);
    EXPECT_EQ(PixelAt(320, 320), clBlack);
}

} // namespace
