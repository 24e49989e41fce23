#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The terminal closing sends SIGHUP, which ends the program as SIGTERM does.
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// The end of the socket pair that the signal handler writes to.
int signalWriteEnd = -1;

// A signal handler may only make async-signal-safe calls: it writes the signal's number to
// the socket that the user-interface thread watches and gives every one of the signals back
// its default, so that the next of them, of whichever kind, ends the program at once. The
// socket does not block, so the handler never waits, whichever thread it interrupts.
extern "C" void ForwardSignal(int signal)
{
    const int savedErrno = errno;
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int caught : kSignals) {
        sigaction(caught, &byDefault, nullptr);
    }
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalWriteEnd, &number, 1);
    errno = savedErrno;
}

} // namespace

struct TerminationSignals::Impl
{
    std::array<int, 2> ends{-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    std::array<struct sigaction, kSignals.size()> previous{};
    std::function<void(int)> onSignal;
};

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal)
    : impl_(std::make_unique<Impl>())
{
    impl_->onSignal = std::move(onSignal);
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, impl_->ends.data()) !=
        0) {
        throw std::runtime_error("cannot make the socket pair that carries signals");
    }
    signalWriteEnd = impl_->ends[1];
    impl_->notifier = std::make_unique<QSocketNotifier>(impl_->ends[0], QSocketNotifier::Read);
    QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, [this] { TakePending(); });

    struct sigaction action = {};
    action.sa_handler = &ForwardSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &action, &impl_->previous[i]);
    }
}

void TerminationSignals::TakePending()
{
    unsigned char number = 0;
    while (read(impl_->ends[0], &number, 1) == 1) {
        impl_->onSignal(number);
    }
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &impl_->previous[i], nullptr);
    }
    impl_->notifier.reset();
    signalWriteEnd = -1;
    close(impl_->ends[0]);
    close(impl_->ends[1]);
}
