/*
 * Checks when a stick position counts as pushed and which of the four directions it then stands
 * for. Positions for the direction tests come from AtAngle, which turns an angle and a distance
 * into coordinates.
 */
#include "input/Sticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TStick AtAngle(double degrees, double distance = 1)
{
    // With y growing downwards, 90 degrees gives (0, 1), straight down.
    const double radians = degrees * std::numbers::pi / 180;
    return {distance * std::cos(radians), distance * std::sin(radians)};
}

} // namespace

TEST(Sticks, TheFirstQuarterOfTheTravelIsRestInEveryDirection)
{
    struct Case
    {
        TStick stick;
        bool counts;
    };
    // The distance from the centre decides, not the single axes: (0.17, 0.17) is about 0.24 away
    // and rests, while (-0.19, 0.19) is about 0.27 away and counts though neither axis reaches
    // 0.25.
    const Case cases[] = {
        {{0, 0}, false},    {{0.24, 0}, false},    {{0, -0.24}, false},   {{0.26, 0}, true},
        {{0, -0.26}, true}, {{0.17, 0.17}, false}, {{-0.19, 0.19}, true}, {{-1, -1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutsideDeadZone(c.stick), c.counts) << c.stick.X << ", " << c.stick.Y;
    }
}

TEST(Sticks, EightEqualSectorsGiveTheWaysOfFourKeys)
{
    // Angles from the right, turning towards down (y grows downwards).
    struct Case
    {
        double degrees;
        bool left, right, up, down;
    };
    const Case sectors[] = {
        {0, false, true, false, false},   {45, false, true, false, true},
        {90, false, false, false, true},  {135, true, false, false, true},
        {180, true, false, false, false}, {225, true, false, true, false},
        {270, false, false, true, false}, {315, false, true, true, false},
    };
    for (const auto& sector : sectors) {
        // Anywhere within 22.5 degrees of a sector's middle, and at any distance past the dead
        // zone, the stick points the sector's ways.
        for (double offset : {-21.0, 0.0, 21.0}) {
            // An offset of 21 stays 1.5 degrees short of the sector's border, and 0.3 lies just
            // past the dead zone.
            for (double distance : {0.3, 1.0}) {
                const TStickWays ways = WaysOf(AtAngle(sector.degrees + offset, distance));
                const auto where = ::testing::Message()
                                   << sector.degrees + offset << " degrees at " << distance;
                EXPECT_EQ(ways.Left, sector.left) << where;
                EXPECT_EQ(ways.Right, sector.right) << where;
                EXPECT_EQ(ways.Up, sector.up) << where;
                EXPECT_EQ(ways.Down, sector.down) << where;
            }
        }
    }
}

TEST(Sticks, AStickAtRestPointsNoWay)
{
    // The angle alone would give right and down; the distance of 0.2 has to suppress both.
    const TStickWays ways = WaysOf(AtAngle(45, 0.2));
    EXPECT_FALSE(ways.Left || ways.Right || ways.Up || ways.Down);
}
