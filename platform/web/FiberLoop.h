#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The page's event loop. A page cannot wait inside a handler, so every job (the program's
// start, each event, beat and later action) runs on a fiber of its own, and a job that waits
// (a box, or the program in its loop) swaps back to the loop, which runs the other jobs
// meanwhile. Waiting jobs resume last in, first out, as nested loops return: one waiting
// under another resumes only once the one above has.
class FiberLoop
{
public:
    // What a waiting job waits for; once `done`, it resumes when no waiter above it remains.
    struct Waiter
    {
        bool done = false;
    };

    static FiberLoop& Instance();

    // Queues a job after those waiting; the page runs the loop once its own event is over.
    void Post(std::function<void()> job);
    // Runs every job due and resumes every waiter whose turn has come; called by the page.
    void Pump();
    // Swaps the running job out until the waiter is done and every waiter over it has resumed.
    void Wait(Waiter& waiter);
    // Marks a waiter done; it resumes from the next run of the loop.
    void Finish(Waiter& waiter);
    // From now on the loop runs no new jobs: the waiters resume once done, and then it stops.
    void Stop();
    bool Stopped() const { return stopped_; }

private:
    struct Fiber;

    FiberLoop();
    ~FiberLoop();
    Fiber& IdleFiber();
    void SwapTo(Fiber& fiber);
    static void RunJobs(void* fiber);

    struct Waiting
    {
        Waiter* waiter;
        Fiber* fiber;
    };
    std::deque<std::function<void()>> jobs_;
    std::vector<Waiting> waiting_;
    std::vector<std::unique_ptr<Fiber>> fibers_;
    std::vector<Fiber*> idle_;
    struct Context;
    std::unique_ptr<Context> page_;
    Fiber* running_ = nullptr;
    bool pumping_ = false;
    bool stopped_ = false;
};
