#include "input/win32/XInputPadSource.h"

#include "input/win32/XInputControls.h"
#include "platform/ErrorLines.h"

namespace {

// Windows 8 and later have the first, Windows 7 with DirectX the second, and every Windows
// since Vista the last, which knows no more than the state the source reads.
constexpr const wchar_t* kLibraries[] = {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"};

bool sourceOpen = false;

} // namespace

std::unique_ptr<XInputPadSource> XInputPadSource::Open()
{
    if (sourceOpen) {
        WriteErrorLine("gamepad: the controllers are already being read");
        return nullptr;
    }
    for (const wchar_t* name : kLibraries) {
        HMODULE library = LoadLibraryW(name);
        if (library == nullptr) {
            continue;
        }
        // Through void (*)(), the one function type a function may be cast to and from.
        const auto found = reinterpret_cast<void (*)()>(GetProcAddress(library, "XInputGetState"));
        if (auto getState = reinterpret_cast<GetState>(found)) {
            sourceOpen = true;
            return std::unique_ptr<XInputPadSource>(new XInputPadSource(library, getState));
        }
        FreeLibrary(library);
    }
    WriteErrorLine("gamepad: no game controllers: Windows has no XInput");
    return nullptr;
}

XInputPadSource::XInputPadSource(HMODULE library, GetState getState)
    : library_(library), getState_(getState)
{
}

XInputPadSource::~XInputPadSource()
{
    FreeLibrary(library_);
    sourceOpen = false;
}

std::vector<TPadEvent> XInputPadSource::TakeEvents()
{
    std::vector<TPadEvent> events;
    for (DWORD user = 0; user < XUSER_MAX_COUNT; ++user) {
        Slot& slot = slots_[user];
        XINPUT_STATE state{};
        if (getState_(user, &state) != ERROR_SUCCESS) {
            slot.attached = false;
            continue;
        }
        if (!slot.attached) {
            // Plugged in: what it holds already is its state, not something it did.
            slot.attached = true;
            slot.controls = ControlsOf(nextController_++, state.Gamepad);
            continue;
        }
        const TPadControls now = ControlsOf(slot.controls.Controller, state.Gamepad);
        const std::vector<TPadEvent> changes = EventsBetween(slot.controls, now);
        events.insert(events.end(), changes.begin(), changes.end());
        slot.controls = now;
    }
    return events;
}

std::vector<TPadControls> XInputPadSource::Controls() const
{
    std::vector<TPadControls> all;
    for (const Slot& slot : slots_) {
        if (slot.attached) {
            all.push_back(slot.controls);
        }
    }
    return all;
}

std::unique_ptr<TPadSource> OpenPadSource()
{
    return XInputPadSource::Open();
}
