#pragma once

#include "game/GameState.h"

// The counting steps at the start of every tick.

// Difficulty grows only while the sound switch is on.
void CountProgress(TGameState& State, bool soundSwitchOn);
void CountTick(TGameState& State);
// One point of health every 40th tick, up to 100.
void Regenerate(TGameState& State);
// The view is centred on the ship as it stood before this tick's move.
void PlaceCamera(TGameState& State);
