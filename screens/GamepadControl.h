#pragma once

#include "input/Gamepad.h"
#include "platform/Timer.h"

#include <memory>

// The game controllers' way into the program, each control a second way into what a key, the
// mouse or a click already does. In the game a controller moves, aims, fires, launches novas,
// pauses and resumes, and asks to go back to the menu; on the menu it starts a game; on the
// options and the help it goes back to the menu; in an open dialog A and B answer as Enter and
// Esc. While another program has the focus it does nothing.
class TGamepadControl
{
public:
    TGamepadControl();
    ~TGamepadControl();
    TGamepadControl(const TGamepadControl&) = delete;
    TGamepadControl& operator=(const TGamepadControl&) = delete;

    // Reads the controllers: often while one is plugged in, now and then to find one.
    TTimer Timer1;

    // Reads the controllers and acts on what they show.
    void Timer1Timer();

private:
    void HoldArrows(const TPadReading& pad);
    void PlayGame(const TPadReading& pad);

    std::unique_ptr<TGamepad> Gamepad;
    // Whether the controller last told the game to fire: only a change of its own is passed
    // on, so the mouse's firing is left alone.
    bool Firing = false;
};

// The program's one controller reader, from the start-up to the end of the program, and none
// before or after.
extern TGamepadControl* GamepadControl;
