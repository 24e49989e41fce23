#pragma once

#include <functional>
#include <memory>

// A repeating timer whose handler runs on the user-interface thread from the message loop.
// It keeps firing while a modal dialog runs, never re-enters its own handler, and turning on a
// timer that already runs leaves its countdown alone. Running timers of one interval fire
// together, in the order they were turned on, so that they wake the program once a beat; one
// turned on fires first at the next beat of its interval.
class TTimer
{
public:
    TTimer();
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Interval() const;
    void SetInterval(int milliseconds);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

    // Runs the handler now, as a firing of the timer would (for tests and benchmarks).
    void Fire();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
