/*
 * Runs queued jobs on reusable fibers, so that one job can wait while others go on. Post queues a
 * job and asks the page for a pump; Pump, on the page's own stack, swaps into one fiber at a time
 * and gets control back when its job ends or waits. Finish and Stop only set a flag and ask for
 * another pump, so the swapping stays in Pump, RunJobs and Wait.
 */
#include "platform/web/FiberLoop.h"

#include "platform/web/PageCalls.h"

#include <emscripten/fiber.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace {

// Each job's own stack, as large as a desktop thread would give it without asking.
constexpr std::size_t kStackBytes = 1024 * 1024;
// Where a swapped-out fiber's calls are kept while it waits: the locals of every call between
// the loop and the box it waits in.
constexpr std::size_t kSavedCallsBytes = 128 * 1024;

} // namespace

struct FiberLoop::Fiber
{
    emscripten_fiber_t fiber{};
    std::vector<char> stack = std::vector<char>(kStackBytes);
    std::vector<char> savedCalls = std::vector<char>(kSavedCallsBytes);
    std::function<void()> job;
};

struct FiberLoop::Context
{
    emscripten_fiber_t fiber{};
    std::vector<char> savedCalls = std::vector<char>(kSavedCallsBytes);
};

FiberLoop& FiberLoop::Instance()
{
    static FiberLoop loop;
    return loop;
}

FiberLoop::FiberLoop() : page_(std::make_unique<Context>()) {}

FiberLoop::~FiberLoop() = default;

void FiberLoop::Post(std::function<void()> job)
{
    jobs_.push_back(std::move(job));
    web_schedule_pump();
}

FiberLoop::Fiber& FiberLoop::IdleFiber()
{
    if (!idle_.empty()) {
        Fiber* fiber = idle_.back();
        idle_.pop_back();
        return *fiber;
    }
    // The fiber keeps pointers into its own buffers, hence a heap object that stays put when
    // fibers_ grows.
    auto made = std::make_unique<Fiber>();
    Fiber& fiber = *made;
    emscripten_fiber_init(&fiber.fiber, &FiberLoop::RunJobs, &fiber, fiber.stack.data(),
                          fiber.stack.size(), fiber.savedCalls.data(), fiber.savedCalls.size());
    fibers_.push_back(std::move(made));
    return fiber;
}

void FiberLoop::RunJobs(void* fiber)
{
    auto& self = *static_cast<Fiber*>(fiber);
    FiberLoop& loop = Instance();
    for (;;) {
        try {
            // The job is moved out first, so its captures are gone before the fiber counts as
            // idle.
            std::exchange(self.job, {})();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "zorvanta: %s\n", error.what());
        } catch (...) {
            std::fputs("zorvanta: a handler failed\n", stderr);
        }
        loop.idle_.push_back(&self);
        loop.running_ = nullptr;
        // A reused fiber continues here and loops round to its new job; this function never
        // returns.
        emscripten_fiber_swap(&self.fiber, &loop.page_->fiber);
    }
}

void FiberLoop::SwapTo(Fiber& fiber)
{
    running_ = &fiber;
    emscripten_fiber_swap(&page_->fiber, &fiber.fiber);
    running_ = nullptr;
}

void FiberLoop::Pump()
{
    if (pumping_ || running_ != nullptr) {
        return;
    }
    pumping_ = true;
    // Each run of the loop starts from the page's own call.
    emscripten_fiber_init_from_current_context(&page_->fiber, page_->savedCalls.data(),
                                               page_->savedCalls.size());
    for (;;) {
        // Only the last waiter is looked at: if A waits, then B, and A finishes first, A stays
        // until B has resumed. Waiters that are done go before new jobs.
        if (!waiting_.empty() && waiting_.back().waiter->done) {
            Fiber* fiber = waiting_.back().fiber;
            waiting_.pop_back();
            SwapTo(*fiber);
            continue;
        }
        if (stopped_ || jobs_.empty()) {
            break;
        }
        Fiber& fiber = IdleFiber();
        fiber.job = std::move(jobs_.front());
        jobs_.pop_front();
        SwapTo(fiber);
    }
    pumping_ = false;
}

void FiberLoop::Wait(Waiter& waiter)
{
    Fiber* fiber = running_;
    // Outside a job there is nothing to swap out, so the call returns at once, even with the
    // waiter not done.
    if (fiber == nullptr || waiter.done) {
        return;
    }
    // Only the address is kept: the waiter must live until its job resumes.
    waiting_.push_back({&waiter, fiber});
    running_ = nullptr;
    emscripten_fiber_swap(&fiber->fiber, &page_->fiber);
}

void FiberLoop::Finish(Waiter& waiter)
{
    waiter.done = true;
    web_schedule_pump();
}

void FiberLoop::Stop()
{
    stopped_ = true;
    web_schedule_pump();
}
