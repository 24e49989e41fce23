#pragma once

#include <SDL.h>

// A game controller plugged into SDL in this process, as a player's would be: SDL's virtual
// joystick in the standard controller layout, recognised through SDL's own mapping. It is
// plugged in at rest (sticks centred, triggers let go) and pulled out when it goes away.
// What is set on it reaches the program at its next reading of the controllers.
class VirtualPad
{
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Hold(SDL_GameControllerButton button, bool held);
    // A stick axis from -1 (left or up) to 1 (right or down).
    void Tilt(SDL_GameControllerAxis axis, double position);
    // A trigger from 0 (let go) to 1 (pulled fully).
    void Pull(SDL_GameControllerAxis trigger, double travel);
    // Sends the state set so far, as a controller reports to the computer on its own between
    // two readings of the program.
    void Report();

private:
    SDL_Joystick* joystick_ = nullptr;
};
