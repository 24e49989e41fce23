#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The beat of one interval from the toolkit's loop: the one wake-up of the loop that every
// running timer of that interval fires from.
//
// A beat that runs a message loop (a modal dialog opened by a timer's handler) holds up none of
// the beats after it: the toolkit fires no timer again while its own handler runs, so when a
// loop is about to wait inside a beat, the clock takes its next beats from a fresh timer.
class TimerClock : public QObject
{
public:
    TimerClock(int interval, QObject* parent);

    // Beats from now until Stop; starting a running clock again keeps its phase.
    void Start(std::function<void()> beat);
    void Stop();

private:
    void Beat();
    // A message loop is about to wait: one run by a beat, when the clock is still running.
    void AboutToWait();

    QTimer timer_;
    std::function<void()> beat_;
    // The timer's current firing has not returned: the toolkit holds back its next ones.
    bool timerBusy_ = false;
};
