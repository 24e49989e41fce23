#include "input/Sticks.h"

#include <cmath>

namespace {

constexpr double DeadZone = 0.25;
// tan(22.5 degrees): below this ratio of the smaller to the larger axis the stick points along
// the larger one alone.
constexpr double SectorEdge = 0.41421356237309503;

} // namespace

bool OutsideDeadZone(TStick stick)
{
    return std::hypot(stick.X, stick.Y) > DeadZone;
}

TStickWays WaysOf(TStick stick)
{
    TStickWays ways;
    if (!OutsideDeadZone(stick)) {
        return ways;
    }
    const double across = std::abs(stick.X);
    const double along = std::abs(stick.Y);
    const bool horizontal = across > along * SectorEdge;
    const bool vertical = along > across * SectorEdge;
    ways.Left = horizontal && stick.X < 0;
    ways.Right = horizontal && stick.X > 0;
    ways.Up = vertical && stick.Y < 0;
    ways.Down = vertical && stick.Y > 0;
    return ways;
}
