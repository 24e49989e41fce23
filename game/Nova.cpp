/*
 * Runs the nova from launch to burn-out on the particle tables in TGameState. LaunchNova sets each
 * particle's place and its step per tick, FlyNova draws and moves the ring, and CheckNovaHits
 * tests the moved places against the enemies. NovaActive gates the last two.
 */
#include "game/Nova.h"

#include "game/EnemyStrikes.h"
#include "platform/Random.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double NovaSpeed = 30;
constexpr std::int32_t NovaFlightTicks = 20;
} // namespace

void LaunchNova(TGameState& State)
{
    if (State.NovaCount <= 0) {
        return;
    }
    --State.NovaCount;
    State.NovaActive = true;
    State.NovaFrame = 0;
    for (int i = 1; i <= NovaParticles; ++i) {
        // Particles stand 1.2 degrees apart: number 75 is at a quarter turn and steps by (30, 0).
        const double angle = 2 * i * std::numbers::pi / NovaParticles;
        State.NovaX[i] = State.PlayerX;
        State.NovaY[i] = State.PlayerY;
        State.NovaDX[i] = NovaSpeed * std::sin(angle);
        State.NovaDY[i] = NovaSpeed * std::cos(angle);
    }
}

void FlyNova(TGameState& State)
{
    if (!State.NovaActive) {
        return;
    }
    TCanvas& canvas = State.BackBuffer.Canvas();
    for (int i = 1; i <= NovaParticles; ++i) {
        if (InView(State, State.NovaX[i], State.NovaY[i]) &&
            InArena(State.NovaX[i], State.NovaY[i])) {
            canvas.Pixels(Round(State.NovaX[i] - State.CameraX),
                          Round(State.NovaY[i] - State.CameraY)) = clWhite;
        }
        State.NovaX[i] += State.NovaDX[i];
        State.NovaY[i] += State.NovaDY[i];
    }
    ++State.NovaFrame;
    // The 20th call clears the flag, so hit tests that follow each flight step see the ring 30 to
    // 570 units out.
    if (State.NovaFrame >= NovaFlightTicks) {
        State.NovaActive = false;
    }
}

void CheckNovaHits(TGameState& State)
{
    if (!State.NovaActive) {
        return;
    }
    for (int i = 1; i <= NovaParticles; ++i) {
        for (int e = 1; e <= MaxEnemies; ++e) {
            if (State.EnemyAlive[e] && InStrikeReach(State, e, State.NovaX[i], State.NovaY[i])) {
                // Cleared at once, so the particles still to be tested skip this enemy and it
                // scores once.
                State.EnemyAlive[e] = false;
                State.Score = WrappingAdd(State.Score, Random(100) + 20);
                BurstEnemy(State, e);
            }
        }
    }
}
