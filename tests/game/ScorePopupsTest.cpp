/*
 * Tests the score popups, which give points for a kill and show them for a while at the place of
 * the kill. LeaveScorePopup fills a free slot and adds its random value to the score;
 * DrawScorePopups writes the active slots and counts their timers down in 30 passes a call. A
 * timer found at 0 frees its slot and sets it back to PopupIdle.
 */
#include "game/ScorePopups.h"
#include "tests/game/CombatFixture.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using ScorePopups = CombatTest;

TEST_F(ScorePopups, NewPopupTakesTheLowestFreeSlotAndScoresItsValue)
{
    State.PopupActive[1] = true;
    State.PopupActive[2] = true;
    State.PopupValue[1] = 0;
    State.PopupValue[2] = 0;
    State.Score = 500;
    int expectedScore = 500;
    // The value is random, so the test bounds it to 100 to 399 and adds up what each slot reports
    // to know the score.
    for (int p = 3; p <= MaxPopups; ++p) {
        LeaveScorePopup(State, 10 * p, 20 * p);
        ASSERT_TRUE(State.PopupActive[p]) << "slot " << p;
        EXPECT_EQ(State.PopupX[p], 10 * p);
        EXPECT_EQ(State.PopupY[p], 20 * p);
        EXPECT_EQ(State.PopupTimer[p], PopupIdle);
        EXPECT_GE(State.PopupValue[p], 100);
        EXPECT_LE(State.PopupValue[p], 399);
        expectedScore += State.PopupValue[p];
        EXPECT_EQ(State.Score, expectedScore);
    }
    LeaveScorePopup(State, 1, 1);
    EXPECT_EQ(State.Score, expectedScore) << "no free slot: no points";
}

TEST_F(ScorePopups, PopupNeverCutShortIsWrittenInThirtyFourFramesAtItsWorldPoint)
{
    PlaceShip(750, 750);
    LeaveScorePopup(State, 700, 500);
    const std::string text = std::to_string(State.PopupValue[1]);
    // Popups are kept in world coordinates, and taking off the camera's position gives the place
    // in the picture.
    const QRect textBox(700 - State.CameraX, 500 - State.CameraY,
                        State.BackBuffer.Canvas().TextWidth(text),
                        State.BackBuffer.Canvas().TextHeight(text));
    for (int frame = 1; frame <= 35; ++frame) {
        ClearFrame();
        DrawScorePopups(State);
        const QRect written = PaintedBox(clWhite);
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_EQ(!written.isEmpty(), frame <= 34);
        EXPECT_TRUE(textBox.contains(written) || written.isEmpty());
        // Frame 34 still writes the text, although the popup is freed during that call. So the
        // slot is already inactive after it, and frame 35 is the first empty one.
        EXPECT_EQ(State.PopupActive[1], frame < 34);
        EXPECT_EQ(State.PopupTimer[1], frame < 34 ? PopupIdle - 30 * frame : PopupIdle);
    }
}

TEST_F(ScorePopups, FreedPopupEndsItsPassAndSparesThePopupsAfterIt)
{
    using Slots = std::array<std::optional<int>, 3>; // the count of each shown popup
    struct Case
    {
        Slots before;
        Slots after;
    };
    constexpr std::nullopt_t Free = std::nullopt;
    // With 0 and 500, pass 1 frees the first slot and stops there, so the second loses only the
    // other 29: 500 - 29 = 471. With 500 and 0 the first is counted before the second is freed and
    // loses all 30.
    const Case cases[] = {
        {{40, Free, Free}, {10, Free, Free}},
        {{0, 500, Free}, {Free, 471, Free}},
        {{500, 0, Free}, {470, Free, Free}},
        {{Free, 0, 500}, {Free, Free, 471}},
        // The third is freed in pass 7: the second has lost the 29 passes after the first's.
        {{0, 500, 5}, {Free, 471, Free}},
    };
    for (const auto& c : cases) {
        ClearArena();
        for (int p = 1; p <= 3; ++p) {
            if (c.before[p - 1]) {
                State.PopupActive[p] = true;
                State.PopupTimer[p] = *c.before[p - 1];
            }
        }
        DrawScorePopups(State);
        for (int p = 1; p <= 3; ++p) {
            const Slots& expected = c.after;
            SCOPED_TRACE(testing::Message() << "slot " << p);
            EXPECT_EQ(State.PopupActive[p], expected[p - 1].has_value());
            // Slots that were free from the start must hold PopupIdle as well, not only those
            // freed in this call.
            EXPECT_EQ(State.PopupTimer[p], expected[p - 1].value_or(PopupIdle));
        }
    }
}

TEST_F(ScorePopups, PopupOutOfViewCountsDownUnseen)
{
    PlaceShip(750, 750);
    LeaveScorePopup(State, 100, 100); // far up and left of the view
    LeaveScorePopup(State, 800, 700);
    ClearFrame();
    DrawScorePopups(State);
    // Both timers lose the full 30, so being out of view neither stops the countdown nor ends a
    // pass early.
    EXPECT_EQ(State.PopupTimer[1], PopupIdle - 30);
    EXPECT_EQ(State.PopupTimer[2], PopupIdle - 30);
    const QRect written = PaintedBox(clWhite);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_GE(written.left(), 800 - State.CameraX) << "only the popup in view shows";
    EXPECT_GE(written.top(), 700 - State.CameraY);
}

} // namespace
