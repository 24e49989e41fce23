/*
 * Plugs a virtual controller into SDL and sets its buttons and axes. Hold, Tilt and Pull store a
 * state on the joystick, which an SDL joystick update, such as the one in Report, then passes on.
 */
#include "tests/support/VirtualPad.h"

#include <cmath>
#include <stdexcept>
#include <string>

VirtualPad::VirtualPad()
{
    // Set before SDL starts, or SDL would catch SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        throw std::runtime_error(std::string("no joystick support: ") + SDL_GetError());
    }
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "Test controller";
    const int index = SDL_JoystickAttachVirtualEx(&description);
    joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (joystick_ == nullptr) {
        throw std::runtime_error(std::string("no virtual controller: ") + SDL_GetError());
    }
    // A virtual axis starts in the middle of its range, which for a trigger is half pulled.
    Pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    // Both triggers are let go before anyone reads the pad.
    Pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
}

VirtualPad::~VirtualPad()
{
    // The instance id is read while the joystick is still open, because closing it gives up the
    // handle. Detaching needs a device index, which can shift as devices come and go, so the loop
    // finds it again by id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::Hold(SDL_GameControllerButton button, bool held)
{
    SDL_JoystickSetVirtualButton(joystick_, button, held ? 1 : 0);
}

void VirtualPad::Tilt(SDL_GameControllerAxis axis, double position)
{
    // Position 0.5 gives 16383.5, rounded to 16384; -1 gives -32767. Positions must stay within -1
    // to 1 to fit 16 bits.
    SDL_JoystickSetVirtualAxis(joystick_, axis,
                               static_cast<Sint16>(std::lround(position * SDL_JOYSTICK_AXIS_MAX)));
}

void VirtualPad::Pull(SDL_GameControllerAxis trigger, double travel)
{
    // A trigger's virtual axis spans the whole range: its least value is let go.
    const double value =
        SDL_JOYSTICK_AXIS_MIN + travel * (SDL_JOYSTICK_AXIS_MAX - SDL_JOYSTICK_AXIS_MIN);
    // Travel 0 gives -32768 and travel 1 gives 32767.
    SDL_JoystickSetVirtualAxis(joystick_, trigger, static_cast<Sint16>(std::lround(value)));
}

void VirtualPad::Report()
{
    SDL_JoystickUpdate();
}
