/*
 * Puts the game state into repeatable situations. The two scene builders reseed the generator and
 * empty the tables before spawning, and place everything around the ship's current position. The
 * per-tick functions change only input fields or the ship's x.
 */
#include "bench/support/PlayScenes.h"

#include "game/EnemyWaves.h"
#include "game/Explosions.h"
#include "game/ScorePopups.h"
#include "platform/Random.h"

#include <cmath>

namespace {

void EmptyArena(TGameState& State)
{
    State.EnemyAlive.Fill(false);
    State.ExplosionActive.Fill(false);
    State.PopupActive.Fill(false);
    State.PopupTimer.Fill(PopupIdle);
    State.Health = FullHealth;
}

} // namespace

void AimAndFire(TGameState& State, int tick)
{
    State.Firing = true;
    State.MouseX = 400 + static_cast<int>(250 * std::sin(tick * 0.05));
    State.MouseY = 300 + static_cast<int>(250 * std::cos(tick * 0.05));
}

void HoldStill(TGameState& State)
{
    State.Firing = false;
    State.MouseX = 550;
    State.MouseY = 300;
}

void FlyToAndFro(TGameState& State, int tick)
{
    // Ten pixels a tick, as a held key moves the ship, turning every two seconds.
    constexpr int Step = 10;
    constexpr int TicksEachWay = 84;
    const bool outward = (tick / TicksEachWay) % 2 == 0;
    // Counted from tick 0, ticks 0 to 83 add 840 to x and ticks 84 to 167 take it off again.
    State.PlayerX += outward ? Step : -Step;
}

void RingAroundShip(TGameState& State)
{
    RandSeed(42);
    EmptyArena(State);
    // Members stand an eighth of a turn apart, so the first and last of nine start on the same
    // point.
    SpawnWave(State, RingFormation, 9);
}

void CrowdArena(TGameState& State, std::uint8_t detail)
{
    constexpr int Explosions = 10;
    constexpr int Popups = 10;
    RandSeed(42);
    EmptyArena(State);
    State.ExplosionDetail = detail;
    SpawnWave(State, RingFormation, 9);
    SpawnWave(State, RowFormation, 9);
    SpawnWave(State, ScatterFormation, 9);
    for (int e = 1; e <= Explosions; ++e) {
        StartExplosion(State, 1 + e % 3, State.PlayerX - 350 + 70 * e,
                       State.PlayerY - 250 + 50 * e);
        // In the emptied table explosion e takes slot e, so the frames run 1, 3 and so on to 19.
        State.ExplosionFrame[e] = 2 * e - 1;
    }
    for (int p = 1; p <= Popups; ++p) {
        LeaveScorePopup(State, State.PlayerX - 380 + 70 * p, State.PlayerY - 280 + 50 * p);
        State.PopupTimer[p] = 100 * p;
    }
}
