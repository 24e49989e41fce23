/*
 * Tests the step that turns score into novas. AwardNovas compares State.Score with
 * State.ScoreAwarded, the score at the last award, and raises State.NovaCount for the marks passed
 * between them. It sets no upper limit itself: CapNovaStock does that, and the second test puts
 * the drawing between the two.
 */
#include "game/NovaAward.h"
#include "game/Hud.h"
#include "tests/game/CombatFixture.h"

namespace {

using NovaAward = CombatTest;

TEST_F(NovaAward, OneNovaForEveryTenThousandMarkPassedSinceTheLastAward)
{
    struct Case
    {
        int score, awarded, stock;
        int stockAfter, awardedAfter;
    };
    // From 9990 to 20100 both 10 000 and 20 000 are passed, so one call adds two. Where no mark is
    // passed, ScoreAwarded keeps its old value.
    const Case cases[] = {
        {10100, 9990, 3, 4, 10100},
        // The next mark after an award at 10 100 is 20 000.
        {19999, 10100, 4, 4, 10100},
        {20000, 10100, 4, 5, 20000},
        {20100, 9990, 3, 5, 20100},
        {9999, 0, 3, 3, 0},
        {0, 0, 0, 0, 0},
        {10000, 0, 10, 11, 10000},
    };
    for (const auto& c : cases) {
        State.Score = c.score;
        State.ScoreAwarded = c.awarded;
        State.NovaCount = c.stock;
        AwardNovas(State);
        EXPECT_EQ(State.NovaCount, c.stockAfter)
            << "score " << c.score << ", awarded " << c.awarded;
        EXPECT_EQ(State.ScoreAwarded, c.awardedAfter) << "score " << c.score;
    }
}

TEST_F(NovaAward, StockRaisedAboveTenShowsOnceBeforeTheCap)
{
    State.NovaCount = 10;
    State.Score = 30050;
    State.ScoreAwarded = 29990;
    AwardNovas(State);
    EXPECT_EQ(State.NovaCount, 11);

    ClearFrame();
    DrawNovaStock(State);
    CapNovaStock(State);
    EXPECT_GT(PaintedBox(clWhite).right(), 530) << "the 11th circle, right of the 10th's edge";
    EXPECT_EQ(State.NovaCount, 10);
}

} // namespace
