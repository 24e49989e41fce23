#include "tests/support/OddFiles.h"
#include "tests/support/ProgramLauncher.h"
#include "tests/support/TempDir.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

// The real program started on a copy of its data in which one picture or sound is no plain
// file: it says so at once, as for a broken file, naming the file where it lies, and SIGTERM
// ends it there, whether an error box waits for an answer or the menu runs. Opened the usual
// way, a named pipe held the program in open(2) before any window showed, deaf to SIGTERM, and
// a link to /dev/zero was read until memory ran out.
TEST(ProgramDataFiles, WhatIsNoPlainFileIsReportedAtOnceAndSigtermEndsTheProgramThere)
{
    // How the program finds the copy: in its working folder, or named from another folder.
    enum class Found { InWorkingFolder, ByEnvironment, ByOption };
    struct Case
    {
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
        // What it says, after the path of the folder that holds the copy.
        std::string said;
        Found found = Found::InWorkingFolder;
    };
    const Case cases[] = {
        {"data/UFO.bmp", MakeNamedPipe,
         "/data/UFO.bmp\": it is not a regular file but a named pipe\n"},
        {"data/menu/help.bmp", MakeEndlessFile,
         "/data/menu/help.bmp\": it is not a regular file but a device\n"},
        {"data/pause.bmp", MakeSocket, "/data/pause.bmp\": it is not a regular file but a socket\n",
         Found::ByOption},
        {"data/gun.wav", MakeNamedPipe,
         "/data/gun.wav: it is not a regular file but a named pipe\n"},
        {"data/boom.wav", MakeEndlessFile,
         "/data/boom.wav: it is not a regular file but a device\n"},
        {"data/boom.wav", MakeSocket, "/data/boom.wav: it is not a regular file but a socket\n",
         Found::ByEnvironment},
        // The data named has no menu picture: the one error of the start-up, and no window.
        {"data/menu/menu.bmp", MakeNamedPipe, "/data, the folder named by ZORVANTA_DATA: it has no",
         Found::ByEnvironment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir folder;
        std::filesystem::copy("data", folder.Path() / "data",
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder.Path() / c.file);
        c.make(folder.Path() / c.file);
        Surroundings surroundings{HeadlessEnvironment(), folder.Path()};
        QStringList arguments;
        if (c.found == Found::ByEnvironment) {
            surroundings.environment.insert(QStringLiteral("ZORVANTA_DATA"),
                                            Q(folder.Path() / "data"));
            surroundings.folder = "/";
        } else if (c.found == Found::ByOption) {
            arguments = {QStringLiteral("--data"), Q(folder.Path() / "data")};
            surroundings.folder = "/";
        }

        LaunchedProgram program(ProgramFile(), arguments, surroundings);
        ASSERT_TRUE(program.Started());
        const std::string said = folder.Path().string() + c.said;
        const bool reported =
            QTest::qWaitFor([&] { return program.Said().find(said) != std::string::npos; }, 20000);
        EXPECT_TRUE(reported) << program.Said();

        const ProgramEnd end = program.EndWith(SIGTERM);
        EXPECT_TRUE(end.ended);
        EXPECT_TRUE(end.exitedNormally);
        EXPECT_EQ(end.status, 143);
    }
}
