#pragma once

#include "input/PadSource.h"

#include <windows.h>

#include <xinput.h>

#include <array>

// The controllers on XInput: its four slots looked at on each reading, the changes since the
// last told as events. XInput is loaded from whichever of its libraries Windows has.
class XInputPadSource final : public TPadSource
{
public:
    // Nullptr, said on standard error, where Windows has no XInput.
    static std::unique_ptr<XInputPadSource> Open();
    ~XInputPadSource() override;
    XInputPadSource(const XInputPadSource&) = delete;
    XInputPadSource& operator=(const XInputPadSource&) = delete;

    std::vector<TPadEvent> TakeEvents() override;
    std::vector<TPadControls> Controls() const override;

private:
    using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
    struct Slot
    {
        bool attached = false;
        TPadControls controls;
    };

    XInputPadSource(HMODULE library, GetState getState);

    HMODULE library_;
    GetState getState_;
    std::array<Slot, XUSER_MAX_COUNT> slots_{};
    // Each controller plugged in gets a name of its own, kept until it is pulled out.
    int nextController_ = 0;
};
