#pragma once

#include "tools/Picture.h"

#include <vector>

// Every picture the game reads, grouped by the window that shows it.
std::vector<Picture> GamePictures();    // ship, crosshair, bullet, pause sign, enemies
std::vector<Picture> MenuPictures();    // menu background, buttons, saucer
std::vector<Picture> OptionsPictures(); // options page
std::vector<Picture> HelpPictures();    // the two help pages
