#pragma once

// Starts a game from the menu: puts the ship back in the middle of the arena with full health,
// three novas and no score, shows the game window and starts the music and the tick.
// Everything else of the previous game carries over: its enemies, bullets, explosions, popups,
// the nova in flight, the wave countdown, the pause request and the firing state.
void StartNewGame();
