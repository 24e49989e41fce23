#include "platform/Backend.h"

#include "platform/KeyboardState.h"
#include "platform/ProgramListener.h"

#include <stdexcept>

namespace {

Backend* inUse = nullptr;

} // namespace

Backend& TheBackend()
{
    if (inUse == nullptr) {
        throw std::logic_error("no backend is in use: no application has opened one");
    }
    return *inUse;
}

Backend* BackendInUse()
{
    return inUse;
}

void UseBackend(Backend* backend)
{
    inUse = backend;
    if (backend != nullptr) {
        backend->Listen(ProgramListener::Instance());
    }
}

ProgramListener& ProgramListener::Instance()
{
    static ProgramListener listener;
    return listener;
}

void ProgramListener::KeyWentDown(int virtualKey, std::uint32_t keyCode)
{
    KeyboardState::Instance().PressOnKeyboard(virtualKey, keyCode);
}

void ProgramListener::KeyWentUp(int virtualKey)
{
    KeyboardState::Instance().Release(virtualKey);
}

void ProgramListener::FocusCame()
{
    // A key let go on the way, back from another program or from a dialog just closed, was
    // seen by no window of ours.
    KeyboardState::Instance().MatchKeyboard();
}

void ProgramListener::FocusLeft()
{
    // Keys let go in another program never reach us: forget them all.
    KeyboardState::Instance().ReleaseAll();
    if (WhenFocusLeaves) {
        WhenFocusLeaves();
    }
}

void ProgramListener::EndingAsked(int signal)
{
    if (WhenEndingAsked) {
        WhenEndingAsked(signal);
    }
}
