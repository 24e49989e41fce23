#pragma once

#include "tests/support/ProgramLauncher.h"
#include "tests/support/TempDir.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

// How an installed program's start went: whether it opened its sound device, which it does
// only once the menu's and the game's pictures are loaded (an error box about a picture or
// the data would hold the start-up before that), and how it ended on SIGTERM.
struct ProgramStart : ProgramEnd
{
    bool openedSound = false;
    std::string err;
};

// Starts a program headless in a folder, waits for its sound device and ends it with SIGTERM.
inline ProgramStart StartUntilItsSoundOpens(const std::filesystem::path& program,
                                            const std::filesystem::path& folder,
                                            const QStringList& arguments = {},
                                            const QProcessEnvironment& extra = {})
{
    const SoundCapture sound;
    QProcessEnvironment environment = sound.Into(HeadlessEnvironment());
    environment.remove(QStringLiteral("ZORVANTA_DATA"));
    environment.insert(extra);
    LaunchedProgram launched(Q(program), arguments, {environment, folder});
    ProgramStart start;
    if (!launched.Started()) {
        start.err = launched.Said();
        return start;
    }
    start.openedSound = QTest::qWaitFor([&] { return sound.Opened(); }, 20000);
    static_cast<ProgramEnd&>(start) = launched.EndWith(SIGTERM);
    start.err = launched.Said();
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
        ASSERT_TRUE(install_.ended);
        ASSERT_EQ(install_.status, 0) << install_.out << install_.err;
    }

    static std::filesystem::path Prefix() { return prefix_->Path(); }
    static std::filesystem::path Share() { return Prefix() / "share"; }

private:
    static inline std::unique_ptr<TempDir> prefix_;
    static inline CommandRun install_;
};
