#pragma once

#include "tests/support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

struct CommandRun
{
    bool finished = false;
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a command to its end, waiting up to `deadlineMs` for it; a command still running then
// is killed and reported as not finished.
inline CommandRun
RunCommand(const QString& program, const QStringList& arguments, const QString& folder = {},
           int deadlineMs = 120000,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty()) {
        process.setWorkingDirectory(folder);
    }
    process.start(program, arguments);
    CommandRun run;
    run.finished = process.waitForFinished(deadlineMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

inline QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// How an installed program's start went: whether it opened its sound device, which it does
// only once the menu's and the game's pictures are loaded (an error box about a picture or
// the data would hold the start-up before that), and how it ended on SIGTERM.
struct ProgramStart
{
    bool openedSound = false;
    bool ended = false;
    int status = -1;
    std::string err;
};

// Starts a program headless in a folder, waits for its sound device and ends it with SIGTERM.
inline ProgramStart StartUntilItsSoundOpens(const std::filesystem::path& program,
                                            const std::filesystem::path& folder,
                                            const QStringList& arguments = {},
                                            const QProcessEnvironment& extra = {})
{
    TempDir output;
    const QString mix = Q(output.Path() / "mix.raw");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
    environment.insert(QStringLiteral("SDL_DISKAUDIOFILE"), mix);
    environment.remove(QStringLiteral("ZORVANTA_DATA"));
    environment.insert(extra);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(Q(folder));
    process.start(Q(program), arguments);
    ProgramStart start;
    if (!process.waitForStarted(20000)) {
        return start;
    }
    start.openedSound = QTest::qWaitFor([&] { return QFile::exists(mix); }, 20000);
    process.terminate();
    start.ended = process.waitForFinished(10000);
    if (!start.ended) {
        process.kill();
        process.waitForFinished();
    }
    start.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    start.err = process.readAllStandardError().toStdString();
    return start;
}

// The game installed with `cmake --install` into a fresh folder, once for a test suite.
class Installed : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        prefix_ = std::make_unique<TempDir>();
        install_ = RunCommand(QStringLiteral(ZORVANTA_CMAKE),
                              {"--install", ZORVANTA_BUILD_DIR, "--prefix", Q(prefix_->Path())});
    }
    static void TearDownTestSuite() { prefix_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(install_.finished);
        ASSERT_EQ(install_.status, 0) << install_.out << install_.err;
    }

    static std::filesystem::path Prefix() { return prefix_->Path(); }
    static std::filesystem::path Share() { return Prefix() / "share"; }

private:
    static inline std::unique_ptr<TempDir> prefix_;
    static inline CommandRun install_;
};
