#pragma once

#include "game/GameState.h"

// The ship in the middle of the view and the head-up display over it.
void DrawShip(TGameState& State);
void DrawHealth(TGameState& State);
void DrawScore(TGameState& State);
void DrawNovaLabel(TGameState& State);
// One circle per nova in stock, before the stock is capped, so an award above the cap shows
// for one frame.
void DrawNovaStock(TGameState& State);
void CapNovaStock(TGameState& State);
void DrawCrosshair(TGameState& State);
