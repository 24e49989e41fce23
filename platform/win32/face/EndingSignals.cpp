// The ending signals on Windows, through its C library's signal(): Ctrl+C and Ctrl+Break at
// the console raise SIGINT and SIGBREAK on a thread of the console's. While the program's loop
// runs, the Win32 backend's console handler takes them first (Win32Backend.cpp).

#include "platform/EndingSignals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <io.h>

namespace {

std::atomic<int> forwardTo{-1};

extern "C" void EndOrForward(int signal)
{
    const int descriptor = forwardTo.load();
    if (descriptor < 0) {
        std::_Exit(128 + signal);
    }
    // The C library gives a handler back its default before calling it: the next one ends
    // the program.
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const int written = _write(descriptor, &number, 1);
}

} // namespace

TEndingSignals::TEndingSignals()
{
    for (std::size_t i = 0; i < TEndingSignals::Signals.size(); ++i) {
        previous_[i] = std::signal(TEndingSignals::Signals[i], &EndOrForward);
        if (previous_[i] == SIG_IGN) {
            std::signal(TEndingSignals::Signals[i], SIG_IGN);
        }
    }
}

TEndingSignals::~TEndingSignals()
{
    for (std::size_t i = 0; i < TEndingSignals::Signals.size(); ++i) {
        if (previous_[i] != SIG_ERR) {
            std::signal(TEndingSignals::Signals[i], previous_[i]);
        }
    }
}

void ForwardEndingSignalsTo(int descriptor)
{
    forwardTo.store(descriptor);
}
