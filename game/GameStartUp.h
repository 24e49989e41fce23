#pragma once

#include "game/GameState.h"

// The game window's start-up, after the explosion templates are built: pictures, the star
// field and the first values of the game, in an order that fixes the random draws.
void CreateBackBuffer(TGameState& State);
// A picture that cannot be loaded is reported, naming the file, and is then not drawn.
void LoadGamePictures(TGameState& State);
void PlaceStars(TGameState& State);
void SetStartUpValues(TGameState& State);
