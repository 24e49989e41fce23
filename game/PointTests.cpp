#include "game/GameState.h"

#include <cmath>

bool InView(const TGameState& State, double X, double Y)
{
    const double left = State.CameraX;
    const double top = State.CameraY;
    return left <= X && X < left + ViewWidth && top <= Y && Y < top + ViewHeight;
}

bool InArena(double X, double Y)
{
    return 0 <= X && X < ArenaSize && 0 <= Y && Y < ArenaSize;
}

std::int32_t Round(double value)
{
    // nearbyint follows the default rounding mode, which rounds halves to the even neighbour.
    return static_cast<std::int32_t>(std::nearbyint(value));
}
