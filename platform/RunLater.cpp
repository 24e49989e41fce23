/*
 * Wraps the action so that the windows are presented once it returns.
 */
#include "platform/RunLater.h"

#include "platform/Backend.h"
#include "platform/WindowPresenting.h"

void RunLater(std::function<void()> action)
{
    TheBackend().RunLater([action = std::move(action)] {
        action();
        PresentWindows();
    });
}
