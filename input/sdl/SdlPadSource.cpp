/*
 * Feeds SDL's game controller events and state to the program as TPadEvent and TPadControls.
 * TakeEvents empties SDL's queue, which opens and closes controllers along the way, and Controls
 * then asks SDL about each handle still open. The two tables decide which buttons and triggers get
 * through. A flag shared by the whole process lets one source exist at a time, from a successful
 * Open to the destructor.
 */
#include "input/sdl/SdlPadSource.h"

#include "platform/ErrorLines.h"

#include <algorithm>
#include <string>

namespace {

// SDL reports an axis from -32768 to 32767, a trigger from 0 (at rest) to 32767 (pulled fully).
constexpr double AxisFull = 32767.0;

struct ButtonBit
{
    SDL_GameControllerButton button;
    TPadButton bit;
};
// Serves both ways of reading: a button without a row here gives no event and never shows in Held.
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

// Null for a button the program does not read; otherwise a pointer into the constant table, which
// stays valid.
const ButtonBit* KnownButton(Uint8 button)
{
    const auto* known = std::find_if(std::begin(kButtons), std::end(kButtons),
                                     [button](const ButtonBit& b) { return b.button == button; });
    return known != std::end(kButtons) ? known : nullptr;
}

const TriggerBit* KnownTrigger(Uint8 axis)
{
    const auto* known = std::find_if(std::begin(kTriggers), std::end(kTriggers),
                                     [axis](const TriggerBit& t) { return t.axis == axis; });
    return known != std::end(kTriggers) ? known : nullptr;
}

// The negative side has one step more than the positive: -32768 / 32767 falls just below -1, so
// the clamp brings it back. For a trigger, 16384 is the first value to reach 0.5.
double AxisOf(Sint16 value)
{
    return std::clamp(value / AxisFull, -1.0, 1.0);
}

double AxisOf(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    return AxisOf(SDL_GameControllerGetAxis(controller, axis));
}

TStick StickOf(SDL_GameController* controller, SDL_GameControllerAxis x, SDL_GameControllerAxis y)
{
    return {AxisOf(controller, x), AxisOf(controller, y)};
}

bool sourceOpen = false;

} // namespace

std::unique_ptr<TSdlPadSource> TSdlPadSource::Open()
{
    if (sourceOpen) {
        WriteErrorLine("gamepad: the controllers are already being read");
        return nullptr;
    }
    // Ending the program on SIGINT or SIGTERM is the program's own business, not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The flag is set only after this succeeds, so a failed start leaves Open free to be tried
    // again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        WriteErrorLine(std::string("gamepad: no game controllers: ") + SDL_GetError());
        return nullptr;
    }
    sourceOpen = true;
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<TSdlPadSource>(new TSdlPadSource());
}

TSdlPadSource::~TSdlPadSource()
{
    // The handles are closed while the subsystem is still running, and the flag is cleared last,
    // once SDL is done with.
    for (const auto& controller : controllers_) {
        SDL_GameControllerClose(controller.handle);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    sourceOpen = false;
}

std::vector<TPadEvent> TSdlPadSource::TakeEvents()
{
    std::vector<TPadEvent> events;
    SDL_Event event;
    // Polling also refreshes the state that Controls reads, so without this call the buttons and
    // axes there would stand still.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, good only for opening the controller; in the other
            // events it is the instance id that names it while it stays plugged in.
            Attach(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Detach(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const ButtonBit* known = KnownButton(event.cbutton.button)) {
                // Travel is left at its default of 0, since it has meaning only for a trigger.
                events.push_back({TPadEvent::TKind::ButtonDown, event.cbutton.which, known->bit});
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Stick axes are not in the trigger table and make no event; sticks are read only as
            // they stand, in Controls.
            if (const TriggerBit* known = KnownTrigger(event.caxis.axis);
                known != nullptr && Find(event.caxis.which) != nullptr) {
                events.push_back({TPadEvent::TKind::TriggerMoved, event.caxis.which, known->bit,
                                  AxisOf(event.caxis.value)});
            }
            break;
        // Events of other kinds are taken off the queue and dropped, so nothing else can wait for
        // them there.
        default:
            break;
        }
    }
    return events;
}

std::vector<TPadControls> TSdlPadSource::Controls() const
{
    std::vector<TPadControls> all;
    for (const auto& controller : controllers_) {
        TPadControls controls;
        controls.Controller = controller.id;
        // The triggers' bits are not set here: TGamepad adds them to Held from the travel below.
        for (const auto& known : kButtons) {
            if (SDL_GameControllerGetButton(controller.handle, known.button)) {
                controls.Held |= known.bit;
            }
        }
        controls.LeftTrigger = AxisOf(controller.handle, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        controls.RightTrigger = AxisOf(controller.handle, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        controls.LeftStick =
            StickOf(controller.handle, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
        controls.RightStick =
            StickOf(controller.handle, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
        all.push_back(controls);
    }
    return all;
}

// The pointer leads into the vector, so it holds only until the next Attach or Detach.
const TSdlPadSource::Controller* TSdlPadSource::Find(SDL_JoystickID id) const
{
    const auto found = std::find_if(controllers_.begin(), controllers_.end(),
                                    [id](const Controller& c) { return c.id == id; });
    return found != controllers_.end() ? &*found : nullptr;
}

void TSdlPadSource::Attach(int deviceIndex)
{
    // A controller announced a second time is left alone, so each one has a single entry and a
    // single handle to close.
    if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) {
        return;
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        WriteErrorLine(std::string("gamepad: a controller cannot be opened: ") + SDL_GetError());
        return;
    }
    // The id stored is the one later events carry, which is how Find and Detach recognise the
    // controller.
    controllers_.push_back({handle, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle))});
}

// An id without an entry, such as that of a controller that could not be opened, is passed over.
void TSdlPadSource::Detach(SDL_JoystickID id)
{
    const auto gone = std::find_if(controllers_.begin(), controllers_.end(),
                                   [id](const Controller& c) { return c.id == id; });
    if (gone != controllers_.end()) {
        // Closed before the erase, which would invalidate the iterator that gives the handle.
        SDL_GameControllerClose(gone->handle);
        controllers_.erase(gone);
    }
}

std::unique_ptr<TPadSource> OpenPadSource()
{
    return TSdlPadSource::Open();
}
