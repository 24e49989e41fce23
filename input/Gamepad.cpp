/*
 * Merges the game controllers that SDL finds into one reading of buttons and sticks. Open claims
 * SDL's event queue for a single reader and starts the controller support; the destructor gives
 * both back. Read first drains the queue, which keeps the list of open controllers current and
 * gathers new presses, and then asks each controller still open for what is held and where its
 * sticks stand. The list lives in Impl and changes only while Read runs.
 */
#include "input/Gamepad.h"

#include "platform/ErrorLines.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// SDL reports a trigger from 0 (at rest) to 32767 (pulled fully).
constexpr Sint16 TriggerHalfway = 16384;
constexpr double AxisFull = 32767.0;

struct ButtonBit
{
    SDL_GameControllerButton button;
    TPadButton bit;
};
// Serves both the press events and the held state, so a button added here is read both ways.
constexpr ButtonBit kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, pbA},
    {SDL_CONTROLLER_BUTTON_B, pbB},
    {SDL_CONTROLLER_BUTTON_BACK, pbBack},
    {SDL_CONTROLLER_BUTTON_START, pbStart},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pbRightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, pbDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pbDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pbDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pbDpadRight},
};

struct TriggerBit
{
    SDL_GameControllerAxis axis;
    TPadButton bit;
};
constexpr TriggerBit kTriggers[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, pbLeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, pbRightTrigger},
};

TPadButtons BitOfButton(Uint8 button)
{
    for (const auto& known : kButtons) {
        if (known.button == button) {
            return known.bit;
        }
    }
    return 0;
}

// The sticks' movements arrive as the same kind of event; for their axes this gives 0.
TPadButtons BitOfTrigger(Uint8 axis)
{
    for (const auto& known : kTriggers) {
        if (known.axis == axis) {
            return known.bit;
        }
    }
    return 0;
}

double AxisOf(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    // The range is lopsided: -32768 / 32767 is slightly beyond -1, and the clamp brings it back.
    return std::clamp(SDL_GameControllerGetAxis(controller, axis) / AxisFull, -1.0, 1.0);
}

TStick StickOf(SDL_GameController* controller, SDL_GameControllerAxis x, SDL_GameControllerAxis y)
{
    return {AxisOf(controller, x), AxisOf(controller, y)};
}

// Takes one stick whole, never an axis from each: of (0.3, 0.4), length 0.5, and (0.6, 0), length
// 0.6, the second wins. A tie keeps a.
TStick FurtherOf(TStick a, TStick b)
{
    return std::hypot(b.X, b.Y) > std::hypot(a.X, a.Y) ? b : a;
}

struct Controller
{
    // Owned by the list entry but not closed with it: Detach and TGamepad's destructor do that.
    SDL_GameController* handle;
    SDL_JoystickID id;
    // The triggers past halfway, as their last movement left them, to tell a new pull.
    TPadButtons triggersPulled = 0;
};

// SDL has one event queue per process, and the controllers' events come through it: only one
// reader may take from it.
bool gamepadOpen = false;

} // namespace

struct TGamepad::Impl
{
    std::vector<Controller> controllers;

    // The pointer goes stale once Attach or Detach changes the list.
    Controller* Find(SDL_JoystickID id)
    {
        for (auto& controller : controllers) {
            if (controller.id == id) {
                return &controller;
            }
        }
        return nullptr;
    }

    void Attach(int deviceIndex)
    {
        // A controller announced again is skipped: a second entry would hold it open twice, and
        // Detach removes only one.
        if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) {
            return;
        }
        SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
        if (handle == nullptr) {
            WriteErrorLine(std::string("gamepad: a controller cannot be opened: ") +
                           SDL_GetError());
            return;
        }
        controllers.push_back(
            {handle, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle))});
    }

    void Detach(SDL_JoystickID id)
    {
        const auto gone = std::find_if(controllers.begin(), controllers.end(),
                                       [id](const Controller& c) { return c.id == id; });
        if (gone != controllers.end()) {
            SDL_GameControllerClose(gone->handle);
            controllers.erase(gone);
        }
    }

    // Reports a trigger only as it crosses halfway upwards: values 10000, 17000, 20000, 12000,
    // 18000 give a pull at 17000 and at 18000. Stick axes and unknown controllers give 0.
    TPadButtons TriggerPulls(const SDL_ControllerAxisEvent& motion)
    {
        const TPadButtons bit = BitOfTrigger(motion.axis);
        Controller* controller = Find(motion.which);
        if (bit == 0 || controller == nullptr) {
            return 0;
        }
        const bool wasPulled = controller->triggersPulled & bit;
        const bool pulled = motion.value >= TriggerHalfway;
        controller->triggersPulled =
            pulled ? controller->triggersPulled | bit : controller->triggersPulled & ~bit;
        return pulled && !wasPulled ? bit : 0;
    }
};

std::unique_ptr<TGamepad> TGamepad::Open()
{
    if (gamepadOpen) {
        WriteErrorLine("gamepad: the controllers are already being read");
        return nullptr;
    }
    // Ending the program on SIGINT or SIGTERM is the program's own business, not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        WriteErrorLine(std::string("gamepad: no game controllers: ") + SDL_GetError());
        return nullptr;
    }
    // Set only once SDL has started, so a failed Open can be tried again.
    gamepadOpen = true;
    return std::unique_ptr<TGamepad>(new TGamepad());
}

TGamepad::TGamepad() : impl_(std::make_unique<Impl>()) {}

TGamepad::~TGamepad()
{
    // The handles must be closed while SDL's controller support is still running.
    for (const auto& controller : impl_->controllers) {
        SDL_GameControllerClose(controller.handle);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    gamepadOpen = false;
}

TPadReading TGamepad::Read()
{
    TPadReading reading;
    // Controllers present at start-up are announced as plugged in too.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event carries a device index; on removal it carries the instance id that
            // the list is searched by.
            impl_->Attach(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            impl_->Detach(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            reading.Pressed |= BitOfButton(event.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            reading.Pressed |= impl_->TriggerPulls(event.caxis);
            break;
        // Releases need no case, since Held is asked for below; other events are taken off the
        // queue and dropped.
        default:
            break;
        }
    }
    // Runs after the loop because polling is what updates the state SDL returns here, and removed
    // controllers are gone from the list by then.
    for (const auto& controller : impl_->controllers) {
        for (const auto& known : kButtons) {
            if (SDL_GameControllerGetButton(controller.handle, known.button)) {
                reading.Held |= known.bit;
            }
        }
        for (const auto& known : kTriggers) {
            if (SDL_GameControllerGetAxis(controller.handle, known.axis) >= TriggerHalfway) {
                reading.Held |= known.bit;
            }
        }
        reading.LeftStick =
            FurtherOf(reading.LeftStick, StickOf(controller.handle, SDL_CONTROLLER_AXIS_LEFTX,
                                                 SDL_CONTROLLER_AXIS_LEFTY));
        reading.RightStick =
            FurtherOf(reading.RightStick, StickOf(controller.handle, SDL_CONTROLLER_AXIS_RIGHTX,
                                                  SDL_CONTROLLER_AXIS_RIGHTY));
    }
    return reading;
}

// False until the first Read, even with a controller plugged in.
bool TGamepad::Attached() const
{
    return !impl_->controllers.empty();
}
