#pragma once

#include "game/GameState.h"

// The ship's step from the movement keys (arrows or W A S D), cancelled as a whole when it
// would take the ship's centre outside 11..1489 on either axis.
void MoveShip(TGameState& State);

// The aim vector of length 20 from the ship towards the cursor, and the barrel along it.
void AimBarrel(TGameState& State);

// Records a cursor position on a circle around the ship's centre in the direction (dx, dy),
// y downwards, as a mouse move there would: the aim and the crosshair follow it. A direction
// of length zero records nothing.
void PointCursorTowards(TGameState& State, double dx, double dy);
