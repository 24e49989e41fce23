#include "platform/Timer.h"

#include "platform/WindowPresenting.h"
#include "platform/qt/TimerClock.h"

#include <QPointer>

struct TTimer::Impl
{
    int interval = 1000;
    bool enabled = false;
    // The clock it fires with while enabled.
    QPointer<TimerClock> clock;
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
    if (enabled) {
        impl_->clock = TimerClock::Of(impl_->interval);
        if (impl_->clock != nullptr) {
            impl_->clock->Join(this, [this] { Fire(); });
        }
    } else if (impl_->clock != nullptr) {
        impl_->clock->Leave(this);
        impl_->clock = nullptr;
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
