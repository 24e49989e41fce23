#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"
#include "platform/Timer.h"
#include "tests/support/LoopWithNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// The timers' beats on a loop of no toolkit: what the timers do of their own, whatever
// backend beats for them.

TEST(Beat, TimersOfOneIntervalFireInTurnEachOnceABeat)
{
    std::string fired;
    TTimer first;
    TTimer second;
    for (auto [timer, name] : {std::pair{&first, 'a'}, std::pair{&second, 'b'}}) {
        timer->SetInterval(5);
        timer->OnTimer = [&fired, name = name, &second] {
            fired += name;
            // The second joins the first's beat once the first has fired.
            second.SetEnabled(true);
            if (std::count(fired.begin(), fired.end(), 'b') == 6) {
                TheBackend().EndLoop(0);
            }
        };
    }
    const LoopEnd end = RunLoopWithNet([&] { first.SetEnabled(true); });
    first.SetEnabled(false);
    second.SetEnabled(false);
    EXPECT_FALSE(end.stuck);
    // From its first firing on, each beat fires the first and then the second, never one of
    // them twice; it joined at a beat of the first and fires from the next.
    EXPECT_EQ(fired, "aabababababab");
}

TEST(Beat, ABoxOpenInOneTimersHandlerStopsNoOtherTimerAndThatHandlerRunsOnce)
{
    TTimer opener;
    TTimer other;
    opener.SetInterval(5);
    other.SetInterval(5);
    int openerRuns = 0;
    int depth = 0;
    int deepest = 0;
    int otherTicksUnderTheBox = 0;
    TModalResult answer = mrNone;
    opener.OnTimer = [&] {
        ++openerRuns;
        deepest = std::max(deepest, ++depth);
        if (openerRuns == 1) {
            answer = MessageDlg("Проверка", mtWarning, mbOK);
            TheBackend().EndLoop(0);
        }
        --depth;
    };
    other.OnTimer = [&] {
        if (DialogOpen() && ++otherTicksUnderTheBox == 3) {
            PressDialogKey(VK_RETURN);
        }
    };
    const LoopEnd end = RunLoopWithNet([&] {
        opener.SetEnabled(true);
        other.SetEnabled(true);
    });
    opener.SetEnabled(false);
    other.SetEnabled(false);
    EXPECT_FALSE(end.stuck);
    EXPECT_EQ(answer, mrOk);
    EXPECT_EQ(otherTicksUnderTheBox, 3);
    // The opener's beats under its box found it still running.
    EXPECT_EQ(openerRuns, 1);
    EXPECT_EQ(deepest, 1);
}

TEST(Beat, TurningOnARunningTimerKeepsItsCountdown)
{
    TTimer timer;
    timer.SetInterval(40);
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 3) {
            TheBackend().EndLoop(0);
        }
    };
    // Turned on again every millisecond, far more often than every 40, a timer that restarted
    // its countdown would never fire.
    const auto turning = std::make_shared<bool>(true);
    std::function<void()> again;
    again = [&, turning] {
        if (*turning) {
            timer.SetEnabled(true);
            TheBackend().RunLater(again, 1);
        }
    };
    const LoopEnd end = RunLoopWithNet(again);
    *turning = false;
    timer.SetEnabled(false);
    EXPECT_FALSE(end.stuck);
    EXPECT_EQ(ticks, 3);
}

TEST(Beat, ATimerTurnedOffInItsHandlerFiresNoMore)
{
    // Its own beat stops with it, from inside that beat.
    TTimer timer;
    timer.SetInterval(5);
    int ticks = 0;
    timer.OnTimer = [&] {
        ++ticks;
        timer.SetEnabled(false);
    };
    const LoopEnd end = RunLoopWithNet([&] {
        timer.SetEnabled(true);
        // Ten beats' time later.
        TheBackend().RunLater([] { TheBackend().EndLoop(0); }, 50);
    });
    EXPECT_FALSE(end.stuck);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.Enabled());
}
