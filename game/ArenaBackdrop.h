#pragma once

#include "game/GameState.h"

// The bottom layers of every frame: black space, the arena's outline and the stars.
void ClearFrame(TGameState& State);
// Also leaves the pen 3 wide and the brush clear, which the explosions and texts rely on.
void DrawArenaBorder(TGameState& State);
void DrawStars(TGameState& State);
