#include "platform/qt/TerminationSignals.h"

#include "platform/EndingSignals.h"

#include <QSocketNotifier>

#include <array>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

struct TerminationSignals::Impl
{
    // The signal handler writes to the second end, which does not block, so the handler never
    // waits, whichever thread it interrupts.
    std::array<int, 2> ends{-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<TEndingSignals> caught;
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
    impl_->notifier = std::make_unique<QSocketNotifier>(impl_->ends[0], QSocketNotifier::Read);
    QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, [this] { TakePending(); });
    ForwardEndingSignalsTo(impl_->ends[1]);
    impl_->caught = std::make_unique<TEndingSignals>();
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
    // A signal from here on ends the program at once.
    ForwardEndingSignalsTo(-1);
    impl_->caught.reset();
    impl_->notifier.reset();
    close(impl_->ends[0]);
    close(impl_->ends[1]);
}
