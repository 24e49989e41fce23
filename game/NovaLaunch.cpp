/*
 * Spends one nova, if there is one, and sets the whole ring on the ship with steps that carry it
 * outward.
 */
#include "game/NovaLaunch.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double NovaSpeed = 30;
}

void LaunchNova(TGameState& State)
{
    if (State.NovaCount <= 0) {
        return;
    }
    --State.NovaCount;
    State.NovaActive = true;
    State.NovaFrame = 0;
    for (int i = 1; i <= NovaParticles; ++i) {
        // Number 150 is at half a turn and steps by (0, -30), straight up.
        const double angle = 2 * i * std::numbers::pi / NovaParticles;
        State.NovaX[i] = State.PlayerX;
        State.NovaY[i] = State.PlayerY;
        State.NovaDX[i] = NovaSpeed * std::sin(angle);
        State.NovaDY[i] = NovaSpeed * std::cos(angle);
    }
}
