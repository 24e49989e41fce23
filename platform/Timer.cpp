#include "platform/Timer.h"

#include <QTimer>

struct TTimer::Impl
{
    QTimer timer;
    bool running = false;
};

TTimer::TTimer() : impl_(std::make_unique<Impl>())
{
    // The coarse default lets a 24 ms timer drift by up to 5 %; the game counts in ticks.
    impl_->timer.setTimerType(Qt::PreciseTimer);
    impl_->timer.setInterval(1000);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { Fire(); });
}

TTimer::~TTimer() = default;

int TTimer::Interval() const
{
    return impl_->timer.interval();
}
void TTimer::SetInterval(int milliseconds)
{
    impl_->timer.setInterval(milliseconds);
}
bool TTimer::Enabled() const
{
    return impl_->timer.isActive();
}

void TTimer::SetEnabled(bool enabled)
{
    // Starting a running QTimer would restart its countdown: a held key or quick wheel
    // notches would then push the next firing back again and again.
    if (enabled && !impl_->timer.isActive()) {
        impl_->timer.start();
    } else if (!enabled) {
        impl_->timer.stop();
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
}
