#include "platform/qt/TimerClock.h"

#include <QAbstractEventDispatcher>

TimerClock::TimerClock(int interval, QObject* parent) : QObject(parent)
{
    // The coarse default lets a 24 ms timer drift by up to 5 %; the game counts in ticks.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &TimerClock::Beat);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TimerClock::AboutToWait);
    }
}

void TimerClock::Start(std::function<void()> beat)
{
    beat_ = std::move(beat);
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void TimerClock::Stop()
{
    timer_.stop();
}

void TimerClock::Beat()
{
    const bool outer = timerBusy_;
    timerBusy_ = true;
    // A copy: the beat may stop the clock and start it with another.
    const std::function<void()> beat = beat_;
    beat();
    timerBusy_ = outer;
}

void TimerClock::AboutToWait()
{
    if (!timerBusy_ || !timer_.isActive()) {
        return;
    }
    // Started again, the timer is a new one to the toolkit, free to fire in the nested loop;
    // its phase moves to now, once for each such loop.
    timer_.start();
    timerBusy_ = false;
}
