/*
 * Tests a point against an enemy's anchor and starts its explosion; clearing EnemyAlive is left to
 * the caller.
 */
#include "game/EnemyStrikes.h"

#include "game/Explosions.h"

#include <cmath>

namespace {
constexpr double StrikeReach = 20;
} // namespace

bool InStrikeReach(const TGameState& State, int enemy, double x, double y)
{
    const double dx = x - State.EnemyX[enemy];
    const double dy = y - State.EnemyY[enemy];
    // The bound is inclusive: offsets of 12 and 16 give exactly 20 and strike.
    return std::sqrt(dx * dx + dy * dy) <= StrikeReach;
}

void BurstEnemy(TGameState& State, int enemy)
{
    StartExplosion(State, State.EnemyKind[enemy], State.EnemyX[enemy] + AnchorToCentre,
                   State.EnemyY[enemy] + AnchorToCentre);
}
