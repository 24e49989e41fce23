#pragma once

#include "tools/Synth.h"

// The game's three sounds, ready to write, at their final levels.
// The music loops without end, so its last sample runs straight on into its first.
Synth::Signal MusicLoop(); // data/games.wav
Synth::Signal GunShot();   // data/gun.wav
Synth::Signal Boom();      // data/boom.wav
