#include "platform/Timer.h"
#include "platform/Dialogs.h"
#include "tests/support/TestSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Seconds: the ticks come late on a loaded machine, but they come.
constexpr int Deadline = 30000;

} // namespace

TEST(Timer, HandlerDoesNotReenterWhenItRunsAMessageLoop)
{
    TTimer timer;
    timer.SetInterval(5);
    // A timer of the same interval that keeps firing inside the nested loop, so that loop
    // surely gives the game's timer its chances to fire again.
    int witnessFired = 0;
    QTimer witness;
    witness.setInterval(5);
    QObject::connect(&witness, &QTimer::timeout, [&] { ++witnessFired; });
    int depth = 0;
    int deepest = 0;
    int runs = 0;
    timer.OnTimer = [&] {
        ++depth;
        ++runs;
        deepest = std::max(deepest, depth);
        if (runs == 1) {
            // A nested loop, as a modal dialog runs.
            witness.start();
            EXPECT_TRUE(QTest::qWaitFor([&] { return witnessFired >= 5; }, Deadline));
            witness.stop();
        }
        --depth;
    };
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs >= 3; }, Deadline));
    timer.SetEnabled(false);
    EXPECT_EQ(deepest, 1);
}

TEST(Timer, KeepsFiringWhileAModalDialogIsOpen)
{
    TTimer timer;
    timer.SetInterval(5);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);

    int ticksAtOpen = 0;
    TestSteps steps;
    steps
        .Then(
            "the box open", [] { return QApplication::activeModalWidget() != nullptr; },
            [&] { ticksAtOpen = ticks; })
        .Then(
            "three ticks under the box", [&] { return ticks >= ticksAtOpen + 3; },
            [] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box->buttons().front()->click();
            });
    steps.Start();
    MessageDlg("Проверка", mtWarning, mbOK);
    timer.SetEnabled(false);
    EXPECT_TRUE(steps.Done()) << steps.Failure();
}

TEST(Timer, TurningOnARunningTimerKeepsItsCountdown)
{
    TTimer timer;
    timer.SetInterval(40);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);
    // Turned on again at every pass of the loop, far more often than every 40 ms, a timer that
    // restarted its countdown would never fire.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            timer.SetEnabled(true);
            return ticks >= 3;
        },
        Deadline));
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
}

TEST(Timer, TimersOfOneIntervalFireInTurnEachOnceABeat)
{
    std::string fired;
    TTimer first;
    TTimer second;
    for (auto [timer, name] : {std::pair{&first, 'a'}, std::pair{&second, 'b'}}) {
        timer->SetInterval(5);
        timer->OnTimer = [&fired, name = name] { fired += name; };
    }
    first.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fired.empty(); }, Deadline));
    // The second joins the first's beat: from its first firing on, each beat fires the first
    // and then the second, never one of them twice.
    second.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::count(fired.begin(), fired.end(), 'b') >= 6; },
                                Deadline));
    first.SetEnabled(false);
    second.SetEnabled(false);
    EXPECT_EQ(fired.substr(fired.find('b'), 11), "bababababab") << fired;
}

TEST(Timer, ADialogOpenInOneTimersHandlerStopsNoOtherTimer)
{
    TTimer opener;
    TTimer other;
    opener.SetInterval(5);
    other.SetInterval(5);
    int otherTicks = 0;
    other.OnTimer = [&] { ++otherTicks; };
    int ticksAtOpen = 0;
    TestSteps steps;
    steps
        .Then(
            "the box open", [] { return QApplication::activeModalWidget() != nullptr; },
            [&] { ticksAtOpen = otherTicks; })
        .Then(
            "three ticks of the other timer under the box",
            [&] { return otherTicks >= ticksAtOpen + 3; },
            [] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box->buttons().front()->click();
            });
    bool opened = false;
    opener.OnTimer = [&] {
        if (!opened) {
            opened = true;
            steps.Start();
            MessageDlg("Проверка", mtWarning, mbOK);
        }
    };
    opener.SetEnabled(true);
    other.SetEnabled(true);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return steps.Done() || !steps.Failure().empty(); }, Deadline));
    opener.SetEnabled(false);
    other.SetEnabled(false);
    EXPECT_TRUE(steps.Done()) << steps.Failure();
}
