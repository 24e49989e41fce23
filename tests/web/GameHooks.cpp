// What the game page's test reaches in the program beyond what a player sees: the explosion
// detail the options set, and the ship's health, lowered so that the next enemy to touch the
// ship ends the game.
#include "game/GameWindow.h"
#include "screens/ProgramWindows.h"

#include <emscripten/emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE int zorvanta_test_explosion_detail()
{
    return Form1 == nullptr ? -1 : Form1->State.ExplosionDetail;
}

EMSCRIPTEN_KEEPALIVE void zorvanta_test_set_health(int health)
{
    if (Form1 != nullptr) {
        Form1->State.Health = health;
    }
}
}
