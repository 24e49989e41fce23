#pragma once

#include "input/PadSource.h"

#include <windows.h>

#include <xinput.h>

#include <vector>

// What an XInput controller's state means in the standard layout: the same buttons as SDL's
// game-controller mapping gives on Linux, the sticks with y downwards as SDL has them.
TPadControls ControlsOf(int controller, const XINPUT_GAMEPAD& pad);

// What happened between two readings of one controller, as the events a source that can only
// look tells: each button gone down, each trigger moved.
std::vector<TPadEvent> EventsBetween(const TPadControls& before, const TPadControls& after);
