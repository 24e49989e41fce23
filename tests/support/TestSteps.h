#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A test that drives the program while its dialogs run message loops of their own, written as
// a list of steps: each step waits for its condition, polled from whatever loop runs at the
// time (the program's own or a dialog's), then acts. So a step can open a dialog, and the next
// one act inside it, with no fixed sleep anywhere.
//
// A step still waiting at its deadline fails the test, and from then on every dialog that is
// open is rejected for as long as the steps live, so the test ends instead of hanging;
// OnFailure can add more (leave the program's loop, say).
class TestSteps
{
public:
    // A deadline of seconds: long enough for a loaded machine, short enough to end a hang.
    explicit TestSteps(std::chrono::milliseconds deadline = std::chrono::seconds(30));

    TestSteps& Then(std::string waitsFor, std::function<bool()> ready,
                    std::function<void()> act = {});
    // Starts waiting for the first step; the steps go on as event loops run.
    void Start();
    // Runs the caller's own event loop until the steps are done or have failed.
    bool RunToEnd();

    // Every step has seen its condition and run its act.
    bool Done() const { return next_ == steps_.size() && !actPending_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    std::function<void()> OnFailure;

private:
    void Poll();

    struct Step
    {
        std::string waitsFor;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::chrono::milliseconds deadline_;
    std::chrono::steady_clock::time_point giveUp_;
    std::string failure_;
    bool actPending_ = false;
    QTimer poll_;
};
