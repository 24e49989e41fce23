#pragma once

#include "tools/Picture.h"

#include <vector>

// One overview image of every picture, each labelled with its file and size. Transparent
// pictures lie on a checkerboard with their key colour left out, as the game draws them;
// small sprites are also shown enlarged.
QImage ContactSheet(const std::vector<Picture>& pictures);
