#pragma once

#include "tests/support/TempDir.h"

#include <QProcess>
#include <QStringList>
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
