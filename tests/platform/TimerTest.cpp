/*
 * Exercises TTimer under a real Qt event loop: a handler that runs a nested loop is not entered
 * again, ticks go on under a modal box, and switching on a running timer leaves its countdown
 * alone. Each test switches its timer off before it reads the results.
 */
#include "platform/Timer.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the event loop in 5 ms slices until the condition holds or the time is up. It does not say
// which, so the caller checks the condition again.
void WaitUntil(const std::function<bool()>& done, int milliseconds = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QTest::qWait(5);
    }
}

} // namespace

TEST(Timer, HandlerDoesNotReenterWhenItRunsAMessageLoop)
{
    TTimer timer;
    timer.SetInterval(5);
    int depth = 0;
    int deepest = 0;
    int runs = 0;
    timer.OnTimer = [&] {
        ++depth;
        ++runs;
        deepest = std::max(deepest, depth);
        if (runs == 1) {
            QTest::qWait(60); // a nested loop, as a modal dialog runs
        }
        --depth;
    };
    timer.SetEnabled(true);
    WaitUntil([&] { return runs >= 3; });
    timer.SetEnabled(false);
    EXPECT_GE(runs, 3);
    EXPECT_EQ(deepest, 1);
}

TEST(Timer, KeepsFiringWhileAModalDialogIsOpen)
{
    TTimer timer;
    timer.SetInterval(5);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);

    // Starts at -1 so that the last check cannot pass unless the single shot has run.
    int ticksWhileOpen = -1;
    QTimer::singleShot(100, [&] {
        ticksWhileOpen = ticks;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->buttons().front()->click();
        }
    });
    const int ticksBefore = ticks;
    MessageDlg("Проверка", mtWarning, mbOK);
    timer.SetEnabled(false);
    EXPECT_GT(ticksWhileOpen, ticksBefore + 3);
}

TEST(Timer, TurningOnARunningTimerKeepsItsCountdown)
{
    TTimer timer;
    timer.SetInterval(40);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);
    // Re-enabling every 10 ms would starve a timer that restarted its countdown.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) {
        timer.SetEnabled(true);
        QTest::qWait(10);
    }
    timer.SetEnabled(false);
    // 300 ms holds seven full 40 ms countdowns, so asking for three leaves room for late ticks.
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(timer.Enabled());
}
