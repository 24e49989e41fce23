#pragma once

#include "game/GameState.h"

// One nova for every 10 000-point mark that the score has passed since the last award; a tick
// that passes two marks gives two. The stock may go above 10 here: the next tick's HUD shows
// it once before capping it.
void AwardNovas(TGameState& State);
