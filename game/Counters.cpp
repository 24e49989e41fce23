/*
 * Advances the tick-based counters and centres the camera; Progress and TickCount wrap on
 * overflow.
 */
#include "game/Counters.h"

namespace {
constexpr std::int32_t RegenPeriod = 40;
} // namespace

void CountProgress(TGameState& State, bool soundSwitchOn)
{
    if (soundSwitchOn) {
        State.Progress = WrappingAdd(State.Progress, 1);
    }
}

void CountTick(TGameState& State)
{
    State.TickCount = WrappingAdd(State.TickCount, 1);
}

void Regenerate(TGameState& State)
{
    ++State.RegenCounter;
    // The count restarts even at full health, so the first point after damage comes 1 to 40 ticks
    // later.
    if (State.RegenCounter == RegenPeriod) {
        State.RegenCounter = 0;
        if (State.Health < FullHealth) {
            ++State.Health;
        }
    }
}

void PlaceCamera(TGameState& State)
{
    State.CameraX = State.PlayerX - ViewCentreX;
    State.CameraY = State.PlayerY - ViewCentreY;
}
