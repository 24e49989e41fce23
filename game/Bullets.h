#pragma once

#include "game/GameState.h"

// The player's bullets: up to 20 in flight, fired from the ship along the aim vector.

// Draws each bullet centred on its point, when both its point and the point 10 units right
// of and below it are in view.
void DrawBullets(TGameState& State);

// While the button is held, every fifth tick puts a new bullet at the barrel's end, moving by
// the aim vector each tick. With 20 in flight the shot is dropped, silently.
void FireBullet(TGameState& State, bool soundSwitchOn);

// Each bullet destroys every live enemy whose anchor lies within 20 units of its point, each
// with its own popup and points; the bullet is spent but still strikes the rest in this tick.
void CheckBulletHits(TGameState& State);

// Moves every bullet; one that leaves the arena is spent and bursts where it went out.
void FlyBullets(TGameState& State);
