#include "platform/qt/TimerClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>

TimerClock* TimerClock::Of(int interval)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (application == nullptr) {
        return nullptr;
    }
    for (QObject* child : application->children()) {
        auto* clock = dynamic_cast<TimerClock*>(child);
        if (clock != nullptr && clock->timer_.interval() == interval) {
            return clock;
        }
    }
    return new TimerClock(interval, application);
}

TimerClock::TimerClock(int interval, QObject* application) : QObject(application)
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

void TimerClock::Join(const void* key, Member member)
{
    const auto joined = std::find_if(members_.begin(), members_.end(),
                                     [key](const Joined& m) { return m.key == key; });
    if (joined != members_.end()) {
        return;
    }
    members_.push_back({key, std::move(member), beats_, beats_});
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void TimerClock::Leave(const void* key)
{
    std::erase_if(members_, [key](const Joined& m) { return m.key == key; });
    if (members_.empty()) {
        timer_.stop();
    }
}

void TimerClock::Beat()
{
    const bool outer = timerBusy_;
    timerBusy_ = true;
    Fire(++beats_);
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

void TimerClock::Fire(std::uint64_t beat)
{
    // A handler may turn timers on and off, this one included: each pass looks again for the
    // first member that joined before the beat and has not had this beat or a later one.
    for (;;) {
        const auto next = std::find_if(members_.begin(), members_.end(), [beat](const Joined& m) {
            return m.joinedAfter < beat && m.fired < beat;
        });
        if (next == members_.end()) {
            return;
        }
        next->fired = beat;
        // A copy: the handler may leave, and the member with it.
        const Member fire = next->fire;
        fire();
    }
}
