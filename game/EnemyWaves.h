#pragma once

#include "game/GameState.h"

// The formation of a wave. The same number is the kind of each of its enemies: it picks the
// enemy's path, its picture EnemyImage[kind] and the explosion it makes when destroyed.
enum TFormation { RingFormation = 1, RowFormation = 2, ScatterFormation = 3 };

// One tick of every live enemy, slots 1 to 30 in order: an approaching enemy closes in on its
// formation centre and opens out again over 100 ticks, then chases the ship for good.
void MoveEnemies(TGameState& State);

// Counts down to the next wave; when the countdown expires it draws the next interval from the
// difficulty (Progress), then the formation, then the count, and releases the wave.
void UpdateWaves(TGameState& State);

// Creates a wave of count (2 to 9) enemies of a formation (1 to 3) around the ship. Each enemy
// takes the lowest free slot; with none free it is dropped. A new enemy starts where its first
// movement will put it, at full radius on its path.
void SpawnWave(TGameState& State, int formation, int count);

// Draws each live enemy whose centre lies in the arena into the back buffer; a later slot
// covers an earlier one, and the canvas clips what lies outside the view.
void DrawEnemies(TGameState& State);
