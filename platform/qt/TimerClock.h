#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

// The beat shared by every running timer of one interval. Each of them woke the message loop
// on its own before, at its own moment: four windows' 24 ms timers cost four wake-ups a tick.
// Now they fire together, one after another, straight from the one wake-up of the loop.
//
// A handler that runs a message loop (a modal dialog) blocks none of the others: the toolkit
// fires no timer again while its own handler runs, so when a loop is about to wait inside a
// beat, the clock takes its next beats from a fresh timer, and those fire all but the member
// whose handler is still running.
class TimerClock : public QObject
{
public:
    // What the clock fires: the timer's own handler call, which guards against re-entry.
    using Member = std::function<void()>;

    // The clock of this interval within the running application, made when first needed and
    // owned by the application; null without an application, where nothing would fire anyway.
    static TimerClock* Of(int interval);

    // The member with this key fires at every beat from the next one on, in the order the
    // members joined, until it leaves. Joining again changes nothing.
    void Join(const void* key, Member member);
    void Leave(const void* key);

private:
    explicit TimerClock(int interval, QObject* application);
    void Beat();
    void Fire(std::uint64_t beat);
    // A message loop is about to wait: one run by a handler, when the timer is still firing.
    void AboutToWait();

    struct Joined
    {
        const void* key;
        Member fire;
        // The last beat before it joined, and the last beat that fired it.
        std::uint64_t joinedAfter;
        std::uint64_t fired;
    };
    QTimer timer_;
    std::vector<Joined> members_;
    std::uint64_t beats_ = 0;
    // The timer's current firing has not returned: the toolkit holds back its next ones.
    bool timerBusy_ = false;
};
