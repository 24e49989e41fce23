#pragma once

#include "game/GameState.h"

// A right click spends a nova from the stock: 300 particles leave the ship in a ring, 30 units
// a tick, for 20 ticks. A launch while one flies starts it again from the ship.
void LaunchNova(TGameState& State);
