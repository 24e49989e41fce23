#include "tests/support/TestSteps.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int PollMilliseconds = 10;

void RejectOpenDialogs()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
}

} // namespace

TestSteps::TestSteps(std::chrono::milliseconds deadline) : deadline_(deadline)
{
    poll_.setInterval(PollMilliseconds);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
}

TestSteps& TestSteps::Then(std::string waitsFor, std::function<bool()> ready,
                           std::function<void()> act)
{
    steps_.push_back({std::move(waitsFor), std::move(ready), std::move(act)});
    return *this;
}

void TestSteps::Start()
{
    next_ = 0;
    failure_.clear();
    giveUp_ = std::chrono::steady_clock::now() + deadline_;
    poll_.start();
}

bool TestSteps::RunToEnd()
{
    Start();
    // The steps keep their own deadline; this one only stands behind it.
    return QTest::qWaitFor([this] { return Done() || Failed(); },
                           static_cast<int>(deadline_.count()) *
                               static_cast<int>(steps_.size() + 1)) &&
           Done();
}

void TestSteps::Poll()
{
    if (Failed()) {
        // Dialogs that open after a failure would hold the test up as well.
        RejectOpenDialogs();
        return;
    }
    if (next_ == steps_.size() || actPending_) {
        return;
    }
    const Step& step = steps_[next_];
    if (!step.ready()) {
        if (std::chrono::steady_clock::now() > giveUp_) {
            failure_ = "still waiting for: " + step.waitsFor;
            ADD_FAILURE() << failure_;
            RejectOpenDialogs();
            if (OnFailure) {
                OnFailure();
            }
        }
        return;
    }
    ++next_;
    giveUp_ = std::chrono::steady_clock::now() + deadline_;
    if (next_ == steps_.size()) {
        poll_.stop();
    }
    // Acts run from a timer of their own: one that opens a dialog runs the dialog's loop, in
    // which this polling timer goes on firing for the next steps, which it could not do while
    // the act ran inside its own firing.
    if (step.act) {
        actPending_ = true;
        QTimer::singleShot(0, &poll_, [this, act = step.act] {
            actPending_ = false;
            act();
        });
    }
}
