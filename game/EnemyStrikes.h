#pragma once

#include "game/GameState.h"

// What the ship, bullets and nova particles share when they destroy enemies.

// Whether a point lies within 20 units of an enemy's anchor. The reach is measured to the
// picture's top-left corner, not to its centre, so a shot through the middle of a picture
// can pass it unharmed.
bool InStrikeReach(const TGameState& State, int enemy, double x, double y);

// A destroyed enemy bursts at its centre with the explosion of its kind.
void BurstEnemy(TGameState& State, int enemy);
