#pragma once

#include "input/PadButtons.h"
#include "input/Sticks.h"

#include <memory>
#include <vector>

// One attached controller's controls as they stand now, in the standard layout.
struct TPadControls
{
    // The source's name for the controller, the same from its plugging in to its pulling out.
    int Controller = 0;
    // The buttons held; the triggers are told by their travel.
    TPadButtons Held = 0;
    // Each trigger from 0 (let go) to 1 (pulled fully).
    double LeftTrigger = 0;
    double RightTrigger = 0;
    TStick LeftStick;
    TStick RightStick;
};

// Something that happened on an attached controller between two readings.
struct TPadEvent
{
    enum class TKind { ButtonDown, TriggerMoved };
    TKind Kind = TKind::ButtonDown;
    int Controller = 0;
    // The button gone down, or the trigger moved (pbLeftTrigger or pbRightTrigger).
    TPadButton Control = pbA;
    // Where a trigger moved to, from 0 to 1.
    double Travel = 0;
};

// Where the game controllers come from: a platform's controller support. It finds the
// controllers plugged in and pulled out on its own; TGamepad (input/Gamepad.h) makes them
// the program's readings.
class TPadSource
{
public:
    virtual ~TPadSource() = default;

    // Takes in controllers plugged in or pulled out, and tells what happened on the attached
    // ones since the last call, oldest first. A source that can only look at the controllers
    // tells each change it sees as one event.
    virtual std::vector<TPadEvent> TakeEvents() = 0;
    // Every attached controller as it stands now.
    virtual std::vector<TPadControls> Controls() const = 0;
};

// Starts the controller support of the backend the build links; nullptr, said on standard
// error, when it cannot start.
std::unique_ptr<TPadSource> OpenPadSource();
