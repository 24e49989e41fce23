#pragma once

#include "platform/Backend.h"

#include <functional>

// What the backend in use says of the program as a whole: the keys go to the keyboard state
// whether or not an application runs; the focus leaving and the signals go to the application
// while it does. UseBackend makes it listen.
class ProgramListener final : public ProgramEvents
{
public:
    static ProgramListener& Instance();

    void KeyWentDown(int virtualKey, std::uint32_t keyCode) override;
    void KeyWentUp(int virtualKey) override;
    void FocusCame() override;
    void FocusLeft() override;
    void EndingAsked(int signal) override;

    // The application's own, while it lives.
    std::function<void()> WhenFocusLeaves;
    std::function<void(int signal)> WhenEndingAsked;

private:
    ProgramListener() = default;
};
