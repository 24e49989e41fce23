#pragma once

#include "game/GameState.h"

// The three explosion kinds, one template each; an enemy bursts with the kind of its wave.
enum TExplosionKind { RingBurst = 1, SpiralBurst = 2, PinwheelBurst = 3 };

// Fills TemplateX, TemplateY and TemplateColor once at start-up. The random draws come in a
// fixed order, so one seed always gives the same templates.
void BuildExplosionTemplates(TGameState& State);

// Takes the lowest free explosion slot for an explosion of the kind at the world point; with
// all slots running the explosion is dropped.
void StartExplosion(TGameState& State, int kind, double x, double y);

// Draws the current frame of every running explosion into the back buffer at the chosen
// detail level, then advances it; an explosion frees its slot after its last frame.
// Only the pen colour is set: the pen width and brush style stay as the canvas has them.
void DrawExplosions(TGameState& State);
