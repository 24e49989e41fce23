// What the game page's test reaches in the program beyond what a player sees: the explosion
// detail the options set, where the ship is and aims, the shots flying and the novas, and the
// ship's health, lowered so that the next enemy to touch the ship ends the game.
#include "game/GameWindow.h"
#include "screens/ProgramWindows.h"

#include <emscripten/emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE int zorvanta_test_explosion_detail()
{
    return Form1 == nullptr ? -1 : Form1->State.ExplosionDetail;
}

EMSCRIPTEN_KEEPALIVE int zorvanta_test_ship_x()
{
    return Form1 == nullptr ? 0 : Form1->State.PlayerX;
}

EMSCRIPTEN_KEEPALIVE int zorvanta_test_ship_y()
{
    return Form1 == nullptr ? 0 : Form1->State.PlayerY;
}

EMSCRIPTEN_KEEPALIVE int zorvanta_test_aim_x()
{
    return Form1 == nullptr ? 0 : Form1->State.MouseX;
}

EMSCRIPTEN_KEEPALIVE int zorvanta_test_aim_y()
{
    return Form1 == nullptr ? 0 : Form1->State.MouseY;
}

EMSCRIPTEN_KEEPALIVE int zorvanta_test_shots_flying()
{
    int flying = 0;
    for (int b = 1; Form1 != nullptr && b <= MaxBullets; ++b) {
        flying += Form1->State.BulletActive[b] ? 1 : 0;
    }
    return flying;
}

EMSCRIPTEN_KEEPALIVE int zorvanta_test_novas()
{
    return Form1 == nullptr ? 0 : Form1->State.NovaCount;
}

EMSCRIPTEN_KEEPALIVE void zorvanta_test_set_health(int health)
{
    if (Form1 != nullptr) {
        Form1->State.Health = health;
    }
}
}
