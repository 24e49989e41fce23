#pragma once

#include "tests/fuzz/Seed.h"

#include <vector>

// Small pictures in every layout the picture loader reads (each depth, compressed and not,
// every header kind, bottom-up and top-down) and broken ones (cut short, sizes beyond the
// bound, runs that leave pixels unset, headers of unknown kinds, other formats).
std::vector<TSeed> PictureSeeds();
