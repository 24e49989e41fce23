#pragma once

#include "game/GameState.h"

// The ship's step from the movement keys (arrows or W A S D), cancelled as a whole when it
// would take the ship's centre outside 11..1489 on either axis.
void MoveShip(TGameState& State);

// The aim vector of length 20 from the ship towards the cursor, and the barrel along it.
void AimBarrel(TGameState& State);
