/*
 * Translates XInput's raw pad state into the program's controls, and the difference between two
 * such states into events. Neither function keeps anything between calls: XInputPadSource stores
 * the last controls of each slot and passes them back as `before`.
 */
#include "input/win32/XInputControls.h"

#include <algorithm>

namespace {

struct ButtonBit
{
    WORD button;
    TPadButton bit;
};
constexpr ButtonBit kButtons[] = {
    {XINPUT_GAMEPAD_A, pbA},
    {XINPUT_GAMEPAD_B, pbB},
    {XINPUT_GAMEPAD_BACK, pbBack},
    {XINPUT_GAMEPAD_START, pbStart},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, pbRightShoulder},
    {XINPUT_GAMEPAD_DPAD_UP, pbDpadUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, pbDpadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, pbDpadLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, pbDpadRight},
};

constexpr double AxisFull = 32767.0;
constexpr double TriggerFull = 255.0;

double AxisOf(SHORT value)
{
    return std::clamp(value / AxisFull, -1.0, 1.0);
}

// XInput's y points up.
TStick StickOf(SHORT x, SHORT y)
{
    // The sign is turned after the division, in double, so -32768 does not overflow; it becomes
    // slightly more than 1 and is clamped to 1.
    return {AxisOf(x), std::clamp(-(y / AxisFull), -1.0, 1.0)};
}

} // namespace

TPadControls ControlsOf(int controller, const XINPUT_GAMEPAD& pad)
{
    TPadControls controls;
    controls.Controller = controller;
    for (const auto& known : kButtons) {
        if ((pad.wButtons & known.button) != 0) {
            controls.Held |= known.bit;
        }
    }
    // A trigger is one byte, so no clamp is needed: 127 / 255 is just under half, 128 / 255 just
    // over.
    controls.LeftTrigger = pad.bLeftTrigger / TriggerFull;
    controls.RightTrigger = pad.bRightTrigger / TriggerFull;
    controls.LeftStick = StickOf(pad.sThumbLX, pad.sThumbLY);
    controls.RightStick = StickOf(pad.sThumbRX, pad.sThumbRY);
    return controls;
}

// Both arguments must describe the same controller, as the events take their name from `after`.
// Buttons come first in table order, then the triggers, whatever order they moved in. A button
// pressed and let go between the two readings leaves no trace.
std::vector<TPadEvent> EventsBetween(const TPadControls& before, const TPadControls& after)
{
    std::vector<TPadEvent> events;
    for (const auto& known : kButtons) {
        if ((after.Held & known.bit) != 0 && (before.Held & known.bit) == 0) {
            events.push_back({TPadEvent::TKind::ButtonDown, after.Controller, known.bit});
        }
    }
    // Exact comparison works here because equal bytes divided by the same number give equal
    // doubles.
    if (after.LeftTrigger != before.LeftTrigger) {
        events.push_back(
            {TPadEvent::TKind::TriggerMoved, after.Controller, pbLeftTrigger, after.LeftTrigger});
    }
    if (after.RightTrigger != before.RightTrigger) {
        events.push_back(
            {TPadEvent::TKind::TriggerMoved, after.Controller, pbRightTrigger, after.RightTrigger});
    }
    return events;
}
