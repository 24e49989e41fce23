#pragma once

#include "input/Sticks.h"

#include <memory>

// The controls of a game controller that the program reads, named as in SDL's standard
// controller layout (A is the lowest of the four face buttons, whatever its print). A trigger
// counts as a button once it is pulled past half of its travel.
enum TPadButton : unsigned {
    pbA = 1u << 0,
    pbB = 1u << 1,
    pbBack = 1u << 2,
    pbStart = 1u << 3,
    pbRightShoulder = 1u << 4,
    pbLeftTrigger = 1u << 5,
    pbRightTrigger = 1u << 6,
    pbDpadUp = 1u << 7,
    pbDpadDown = 1u << 8,
    pbDpadLeft = 1u << 9,
    pbDpadRight = 1u << 10,
};
using TPadButtons = unsigned;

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

// The game controllers plugged in, at start or at any time later, recognised through SDL's
// built-in mapping database (and SDL_GAMECONTROLLERCONFIG). Without any, every reading is at rest.
class TGamepad
{
public:
    // Starts SDL's controller support; nullptr when it cannot start.
    static std::unique_ptr<TGamepad> Open();
    ~TGamepad();
    TGamepad(const TGamepad&) = delete;
    TGamepad& operator=(const TGamepad&) = delete;

    // Takes in controllers plugged in or pulled out and what happened on them since the last
    // reading.
    TPadReading Read();
    // Whether a controller was attached at the last reading.
    bool Attached() const;

private:
    TGamepad();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
