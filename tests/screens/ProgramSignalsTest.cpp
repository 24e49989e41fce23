#include "tests/support/ProgramLauncher.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

namespace {

// Whether the process has its own handler for the signal, read from the kernel's view of it.
bool Catches(qint64 pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            return (caught >> (signal - 1)) & 1u;
        }
    }
    return false;
}

} // namespace

// The real program on the menu with its sound device open (SDL's disk driver writes the mix to
// a file from the moment the device opens): each signal ends it through its normal path, so
// main returns the shell's status for the signal instead of the signal killing it.
TEST(ProgramSignals, TermIntAndHupEndTheRunningProgramThroughItsNormalPath)
{
    struct Case
    {
        const char* what;
        int signal;
        int status;
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, 143}, {"SIGINT", SIGINT, 130}, {"SIGHUP", SIGHUP, 129}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundCapture sound;
        LaunchedProgram program(ProgramFile(), {},
                                {.environment = sound.Into(HeadlessEnvironment())});
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return sound.Opened() && Catches(program.Pid(), c.signal); }, 20000))
            << program.Said();

        const ProgramEnd end = program.EndWith(c.signal);
        EXPECT_TRUE(end.ended);
        EXPECT_TRUE(end.exitedNormally);
        EXPECT_EQ(end.status, c.status);
    }
}
