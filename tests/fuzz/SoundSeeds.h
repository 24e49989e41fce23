#pragma once

#include "tests/fuzz/Seed.h"

#include <vector>

// Small sounds in the WAVE encodings the sound loader decodes (PCM of each width, floating
// point, A-law, mu-law, both ADPCM kinds, the extensible header) and broken ones.
std::vector<TSeed> SoundSeeds();
