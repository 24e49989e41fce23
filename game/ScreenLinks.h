#pragma once

#include <functional>

// What the game window needs of the windows around it. The program's start-up connects them;
// until then the sound switch reads as on and the moves do nothing.
struct TScreenLinks
{
    // The sound switch of the options window, read at every use.
    std::function<bool()> SoundSwitchOn = [] { return true; };
    std::function<void()> ShowMenu = [] {};
    std::function<void()> HideOptions = [] {};
};
