#pragma once

#include "input/PadSource.h"

#include <SDL.h>

// The game controllers on SDL2's game-controller API, recognised through its mapping database.
// SDL has one event queue per process, and the controllers' events come through it: only one
// source may read it at a time.
class TSdlPadSource final : public TPadSource
{
public:
    // Starts SDL's controller support; nullptr when it cannot start or another source reads.
    static std::unique_ptr<TSdlPadSource> Open();
    ~TSdlPadSource() override;
    TSdlPadSource(const TSdlPadSource&) = delete;
    TSdlPadSource& operator=(const TSdlPadSource&) = delete;

    // Controllers present at start-up are announced as plugged in too.
    std::vector<TPadEvent> TakeEvents() override;
    std::vector<TPadControls> Controls() const override;

private:
    struct Controller
    {
        SDL_GameController* handle;
        SDL_JoystickID id;
    };

    TSdlPadSource() = default;
    const Controller* Find(SDL_JoystickID id) const;
    void Attach(int deviceIndex);
    void Detach(SDL_JoystickID id);

    std::vector<Controller> controllers_;
};
