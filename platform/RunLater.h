#pragma once

#include <functional>

// Runs the action from the message loop once the handler running now has returned, after the
// events already waiting: a handler that must not wait for a dialog can leave it to the loop.
void RunLater(std::function<void()> action);
