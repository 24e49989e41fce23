#pragma once

#include "game/GameState.h"

// The game window's start-up, after the explosion templates are built: pictures, the star
// field and the first values of the game, in an order that fixes the random draws.
void CreateBackBuffer(TGameState& State);
// A picture that cannot be loaded is reported, naming the file, and is then not drawn.
void LoadGamePictures(TGameState& State);
void PlaceStars(TGameState& State);
// The ship in the middle of the arena with full health, three novas, no score and no
// progress: what every new game begins with.
void SetNewGameValues(TGameState& State);
// The new-game values and, once for the program, empty tables and the first wave countdown.
void SetStartUpValues(TGameState& State);
