#pragma once

#include <functional>
#include <memory>

// A repeating timer whose handler runs on the user-interface thread from the message loop.
// It keeps firing while a modal dialog runs, never re-enters its own handler, and turning on a
// timer that already runs leaves its countdown alone.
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
