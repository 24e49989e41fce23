#pragma once

#include "input/PadButtons.h"
#include "input/PadSource.h"
#include "input/Sticks.h"

#include <map>
#include <memory>

// What the controllers showed at one reading, all attached controllers together.
struct TPadReading
{
    // Held at the moment of the reading.
    TPadButtons Held = 0;
    // Gone down since the previous reading, also when let go again before this one, so a
    // quick tap between two readings is not lost.
    TPadButtons Pressed = 0;
    // Of the controllers attached, the stick pushed furthest.
    TStick LeftStick;
    TStick RightStick;
};

// The game controllers plugged in, at start or at any time later. On SDL they are recognised
// through its built-in mapping database (and SDL_GAMECONTROLLERCONFIG). Without any, every
// reading is at rest.
class TGamepad
{
public:
    // Starts the build's controller support (OpenPadSource); nullptr when it cannot start.
    static std::unique_ptr<TGamepad> Open();
    explicit TGamepad(std::unique_ptr<TPadSource> source);

    // Takes in controllers plugged in or pulled out and what happened on them since the last
    // reading.
    TPadReading Read();
    // Whether a controller was attached at the last reading.
    bool Attached() const { return attached_; }

private:
    // Whether the trigger's movement is a new pull past halfway on its controller.
    TPadButtons TriggerPull(const TPadEvent& moved);

    std::unique_ptr<TPadSource> source_;
    bool attached_ = false;
    // The triggers past halfway on each controller, as their last movement left them.
    std::map<int, TPadButtons> triggersPulled_;
};
