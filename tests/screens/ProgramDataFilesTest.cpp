#include "tests/support/OddFiles.h"
#include "tests/support/ProgramLauncher.h"
#include "tests/support/TempDir.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

// The real program started on a copy of its data in which one picture or sound is no plain
// file: it says so at once, as for a broken file, and SIGTERM ends it there, whether an error
// box waits for an answer or the menu runs. Opened the usual way, a named pipe held the
// program in open(2) before any window showed, deaf to SIGTERM, and a link to /dev/zero was
// read until memory ran out.
TEST(ProgramDataFiles, WhatIsNoPlainFileIsReportedAtOnceAndSigtermEndsTheProgramThere)
{
    struct Case
    {
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
        std::string said;
        // Where the data is named to be with ZORVANTA_DATA, if it is.
        const char* named = nullptr;
    };
    const Case cases[] = {
        {"data/UFO.bmp", MakeNamedPipe,
         "zorvanta: Cannot load picture \"data\\UFO.bmp\": it is not a regular file but a named "
         "pipe\n"},
        {"data/menu/help.bmp", MakeEndlessFile,
         "zorvanta: Cannot load picture \"data\\menu\\help.bmp\": it is not a regular file but a "
         "device\n"},
        {"data/gun.wav", MakeNamedPipe,
         "/data/gun.wav: it is not a regular file but a named pipe\n"},
        {"data/boom.wav", MakeEndlessFile,
         "/data/boom.wav: it is not a regular file but a device\n"},
        // The data named has no menu picture: the one error of the start-up, and no window.
        {"data/menu/menu.bmp", MakeNamedPipe, "the folder named by ZORVANTA_DATA: it has no",
         "data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir folder;
        std::filesystem::copy("data", folder.Path() / "data",
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder.Path() / c.file);
        c.make(folder.Path() / c.file);
        QProcessEnvironment environment = HeadlessEnvironment();
        if (c.named != nullptr) {
            environment.insert(QStringLiteral("ZORVANTA_DATA"), Q(folder.Path() / c.named));
        }

        LaunchedProgram program(ProgramFile(), {}, {environment, folder.Path()});
        ASSERT_TRUE(program.Started());
        const bool reported = QTest::qWaitFor(
            [&] { return program.Said().find(c.said) != std::string::npos; }, 20000);
        EXPECT_TRUE(reported) << program.Said();

        const ProgramEnd end = program.EndWith(SIGTERM);
        EXPECT_TRUE(end.ended);
        EXPECT_TRUE(end.exitedNormally);
        EXPECT_EQ(end.status, 143);
    }
}
