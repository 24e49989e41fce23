#include "platform/EndingSignals.h"

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace {

// Read by the signal handler, so a lock-free atomic.
std::atomic<int> forwardTo{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// A signal handler may only make async-signal-safe calls. Before the message loop can take a
// signal there is nothing to end through a normal path yet: no window, no sound device.
extern "C" void EndOrForward(int signal)
{
    const int descriptor = forwardTo.load();
    if (descriptor < 0) {
        _exit(128 + signal);
    }
    const int savedErrno = errno;
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int ending : TEndingSignals::Signals) {
        // One that the program was started with ignored keeps being ignored.
        struct sigaction current = {};
        if (sigaction(ending, nullptr, &current) == 0 && current.sa_handler == &EndOrForward) {
            sigaction(ending, &byDefault, nullptr);
        }
    }
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(descriptor, &number, 1);
    errno = savedErrno;
}

} // namespace

TEndingSignals::TEndingSignals()
{
    struct sigaction action = {};
    action.sa_handler = &EndOrForward;
    // Two signals at once: the second waits for the first's handler, which gives it its
    // default, so it ends the program.
    sigemptyset(&action.sa_mask);
    for (const int ending : TEndingSignals::Signals) {
        sigaddset(&action.sa_mask, ending);
    }
    // Interrupted system calls go on.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < TEndingSignals::Signals.size(); ++i) {
        sigaction(TEndingSignals::Signals[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler != SIG_IGN) {
            sigaction(TEndingSignals::Signals[i], &action, nullptr);
        }
    }
}

TEndingSignals::~TEndingSignals()
{
    for (std::size_t i = 0; i < TEndingSignals::Signals.size(); ++i) {
        sigaction(TEndingSignals::Signals[i], &previous_[i], nullptr);
    }
}

void ForwardEndingSignalsTo(int descriptor)
{
    forwardTo.store(descriptor);
}
