#include "tests/support/ProgramLauncher.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

// Started as `nohup zorvanta &` starts it from a script, with SIGHUP and SIGINT ignored, the
// program leaves them ignored: the terminal closing or an interrupt meant for the shell does
// not end it, and SIGTERM still ends it through its normal path.
TEST(ProgramSignals, ThoseItWasStartedWithIgnoredStayIgnored)
{
    const SoundCapture sound;
    LaunchedProgram program(
        ProgramFile(), {},
        {.environment = sound.Into(HeadlessEnvironment()), .ignoredSignals = {SIGHUP, SIGINT}});
    ASSERT_TRUE(program.Started());
    const qint64 pid = program.Pid();
    // The sound device opens once the start-up is through, every handler in place.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sound.Opened() && HandlingOf(pid, SIGTERM) == SignalHandling::Caught; },
        20000))
        << program.Said();
    EXPECT_EQ(HandlingOf(pid, SIGHUP), SignalHandling::Ignored);
    EXPECT_EQ(HandlingOf(pid, SIGINT), SignalHandling::Ignored);

    // Had either been caught, it would end the program before SIGTERM came, or leave SIGTERM
    // its default, which kills.
    ::kill(static_cast<pid_t>(pid), SIGHUP);
    ::kill(static_cast<pid_t>(pid), SIGINT);
    const ProgramEnd end = program.EndWith(SIGTERM);
    EXPECT_TRUE(end.ended);
    EXPECT_TRUE(end.exitedNormally);
    EXPECT_EQ(end.status, 143);
}
