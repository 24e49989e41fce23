#pragma once

#include <string>
#include <vector>

// A named input for a loader: a file as it would lie in data/.
struct TSeed
{
    std::string Name;
    std::string Bytes;
};

// Small pictures in every layout the picture loader reads (each depth, compressed and not,
// every header kind, bottom-up and top-down) and broken ones (cut short, sizes beyond the
// bound, runs that leave pixels unset, headers of unknown kinds, other formats).
std::vector<TSeed> PictureSeeds();

// Small sounds in the WAVE encodings the sound loader decodes (PCM of each width, floating
// point, A-law, mu-law, both ADPCM kinds, the extensible header) and broken ones.
std::vector<TSeed> SoundSeeds();
