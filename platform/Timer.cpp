#include "platform/Timer.h"

#include "platform/Backend.h"
#include "platform/WindowPresenting.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// The beat shared by every running timer of one interval: four windows' 24 ms timers wake the
// loop once a tick, not four times, and fire together, one after another, in the order they
// were turned on. A handler that opens a box runs the box's loop inside a beat, where the
// backend goes on beating: the next beats fire every timer but the one still running.
struct Clock
{
    struct Member
    {
        TTimer* timer;
        // The last beat before it joined, and the last beat that fired it.
        std::uint64_t joinedAfter;
        std::uint64_t fired;
    };
    std::vector<Member> members;
    std::uint64_t beats = 0;
    // The backend that beats for it while it has members.
    Backend* beatingOn = nullptr;
};

std::map<int, Clock>& Clocks()
{
    static std::map<int, Clock> clocks;
    return clocks;
}

void Beat(int interval)
{
    Clock& clock = Clocks()[interval];
    const std::uint64_t beat = ++clock.beats;
    // A handler may turn timers on and off, its own included: each pass looks again for the
    // first member that joined before the beat and has not had this beat or a later one.
    for (;;) {
        const auto next =
            std::find_if(clock.members.begin(), clock.members.end(),
                         [beat](const auto& m) { return m.joinedAfter < beat && m.fired < beat; });
        if (next == clock.members.end()) {
            break;
        }
        next->fired = beat;
        next->timer->Fire();
    }
}

} // namespace

struct TTimer::Impl
{
    int interval = 1000;
    bool enabled = false;
    bool running = false;
};

TTimer::TTimer() : impl_(std::make_unique<Impl>()) {}

TTimer::~TTimer()
{
    SetEnabled(false);
}

int TTimer::Interval() const
{
    return impl_->interval;
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == impl_->interval) {
        return;
    }
    // A running timer starts counting the new interval afresh.
    const bool enabled = impl_->enabled;
    SetEnabled(false);
    impl_->interval = milliseconds;
    SetEnabled(enabled);
}

bool TTimer::Enabled() const
{
    return impl_->enabled;
}

void TTimer::SetEnabled(bool enabled)
{
    // Turning on a running timer changes nothing: a held key or quick wheel notches would
    // otherwise push the next firing back again and again.
    if (enabled == impl_->enabled) {
        return;
    }
    impl_->enabled = enabled;
    const int interval = impl_->interval;
    Clock& clock = Clocks()[interval];
    Backend* const backend = BackendInUse();
    if (enabled) {
        // Without a backend nothing would fire anyway.
        if (backend == nullptr) {
            return;
        }
        if (clock.beatingOn != backend) {
            clock.beatingOn = backend;
            backend->StartBeat(interval, [interval] { Beat(interval); });
        }
        clock.members.push_back({this, clock.beats, clock.beats});
        return;
    }
    std::erase_if(clock.members, [this](const Clock::Member& m) { return m.timer == this; });
    if (clock.members.empty() && clock.beatingOn != nullptr) {
        if (clock.beatingOn == backend) {
            backend->StopBeat(interval);
        }
        clock.beatingOn = nullptr;
    }
}

void TTimer::Fire()
{
    // A handler that opens a modal dialog runs a message loop in which this timer fires again.
    if (impl_->running || !OnTimer) {
        return;
    }
    impl_->running = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{impl_->running};
    OnTimer();
    PresentWindows();
}
