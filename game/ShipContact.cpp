#include "game/ShipContact.h"

#include "game/EnemyStrikes.h"

#include <cstdint>

namespace {
constexpr std::int64_t ContactReach = 30;
constexpr std::int32_t ContactDamage = 10;
} // namespace

void CheckShipContacts(TGameState& State, bool soundSwitchOn, const std::function<void()>& defeat)
{
    for (int e = 1; e <= MaxEnemies; ++e) {
        if (!State.EnemyAlive[e]) {
            continue;
        }
        // Whole units: the ship's point and the enemy's centre are both integer points, so the
        // squared distance is compared exactly. 64 bits keep any anchor from overflowing it.
        const std::int64_t dx = std::int64_t{State.PlayerX} - State.EnemyX[e] - AnchorToCentre;
        const std::int64_t dy = std::int64_t{State.PlayerY} - State.EnemyY[e] - AnchorToCentre;
        if (dx * dx + dy * dy > ContactReach * ContactReach) {
            continue;
        }
        State.EnemyAlive[e] = false;
        State.Health -= ContactDamage;
        if (State.Health < 0) {
            defeat();
        }
        if (soundSwitchOn) {
            Play(State.BoomSound, false);
        }
        BurstEnemy(State, e);
    }
}
