#pragma once

#include "platform/Backend.h"

#include <chrono>
#include <functional>
#include <memory>

// What a loop run for a test ended with.
struct LoopEnd
{
    int status = 0;
    // The net ended it: nothing of the test did.
    bool stuck = false;
};

// Runs the loop of the backend in use, which first runs `start`, until the test ends it
// (EndLoop); a net of seconds ends a loop that nothing else ends, so the test fails, not hangs.
inline LoopEnd RunLoopWithNet(std::function<void()> start,
                              std::chrono::milliseconds net = std::chrono::seconds(30))
{
    LoopEnd end;
    const auto armed = std::make_shared<bool>(true);
    // Neither is left for a later test's loop.
    TheBackend().RunLater([armed, start = std::move(start)] {
        if (*armed) {
            start();
        }
    });
    TheBackend().RunLater(
        [armed, &end] {
            if (*armed) {
                end.stuck = true;
                TheBackend().EndLoop(-1);
            }
        },
        static_cast<int>(net.count()));
    end.status = TheBackend().RunLoop();
    *armed = false;
    return end;
}
