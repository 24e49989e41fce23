#include "tests/screens/ProgramProcess.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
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
        TempDir folder;
        const QString capture = QString::fromStdString((folder.Path() / "mix.raw").string());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        environment.insert(QStringLiteral("SDL_DISKAUDIOFILE"), capture);

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QDir::currentPath());
        program.start(ProgramFile(), {});
        ASSERT_TRUE(program.waitForStarted(20000));
        const qint64 pid = program.processId();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFile::exists(capture) && Catches(pid, c.signal); }, 20000))
            << program.readAllStandardError().toStdString();

        ASSERT_EQ(::kill(static_cast<pid_t>(pid), c.signal), 0);
        const bool ended = program.waitForFinished(10000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
    }
}
