#pragma once

#include "game/GameState.h"

// The nova: a ring of 300 particles that leaves the ship at 30 units a tick, flies for 20
// ticks and destroys every enemy that a particle comes near.

// A right click spends a nova from the stock. A launch while one flies starts it again from
// the ship, with 20 full ticks ahead.
void LaunchNova(TGameState& State);

// One tick of flight: each particle is drawn where it stands, when that is both in view and in
// the arena, and then moved. The flight ends in its 20th tick, before that tick's hit test.
void FlyNova(TGameState& State);

// Every particle, wherever it is (also beyond the arena's edge), destroys each live enemy
// whose anchor lies within 20 units, for 20 to 119 points and no popup.
void CheckNovaHits(TGameState& State);
