#pragma once

#include "game/GameState.h"

// The points of a bullet kill, left as a number at the spot for about 34 ticks.

// Takes the lowest free popup slot for a kill at the world point (the text's top-left corner),
// draws its value, 100 to 399, and adds it to the score. With all 30 slots showing, the kill
// leaves no popup and scores nothing.
void LeaveScorePopup(TGameState& State, int x, int y);

// Writes every shown popup in white, 30 passes a frame, each pass counting every popup down
// by one. A popup whose count falls below zero is freed and ends its pass at once, sparing the
// popups after it one count. There is no view test: a popup out of view counts down unseen.
void DrawScorePopups(TGameState& State);
