#pragma once

#include <functional>
#include <memory>

// While it lives, SIGTERM, SIGINT and SIGHUP no longer end the program on the spot: each is
// handed to `onSignal` on the user-interface thread, between two events (a modal dialog's loop
// included) or when TakePending is called, so the program can end through its normal path.
// Only the first of them is caught: should that ending ever hang, the next one of any of them
// ends the program at once, as it would have without this. One that the program was started
// with ignored stays ignored (platform/EndingSignals.h).
class TerminationSignals
{
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    // Gives the signals back their earlier handling.
    ~TerminationSignals();
    // Hands over a signal that came while no event loop ran, such as during start-up.
    void TakePending();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
