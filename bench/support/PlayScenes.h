#pragma once

#include "game/GameState.h"

#include <cstdint>

// Scenes of play that benchmarks set up on the game's state and keep going tick by tick.

// The gun held and the aim going round the ship, a turn every three seconds.
void AimAndFire(TGameState& State, int tick);

// The ship standing still with the gun silent and the aim resting to its right, so the stars do
// not scroll: what moves is the enemies.
void HoldStill(TGameState& State);

// The ship flying to and fro across the arena, a step each tick, so the view scrolls.
void FlyToAndFro(TGameState& State, int tick);

// A full wave in a ring around the ship, at its full radius, and nothing else in the arena.
void RingAroundShip(TGameState& State);

// More than a game with the gun held shows for more than a moment: three full waves closing
// in, ten explosions at staggered frames and ten score popups. The waves start at full radius,
// so none reaches the ship within the second.
void CrowdArena(TGameState& State, std::uint8_t detail);
