#include "screens/CommandLine.h"
#include "tests/screens/ProgramProcess.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(CommandLine, KnownOptionsAndTheFirstUnknownArgument)
{
    struct Case
    {
        std::vector<const char*> arguments;
        StartAction action;
        std::string unknown;
    };
    const Case cases[] = {
        {{}, StartAction::Play, ""},
        {{"--help"}, StartAction::ShowHelp, ""},
        {{"-h"}, StartAction::ShowHelp, ""},
        {{"--version"}, StartAction::ShowVersion, ""},
        {{"-V"}, StartAction::ShowVersion, ""},
        {{"--version", "--help"}, StartAction::ShowVersion, ""},
        {{"--help", "--fullscreen"}, StartAction::BadUsage, "--fullscreen"},
        {{"game"}, StartAction::BadUsage, "game"},
        {{"-"}, StartAction::BadUsage, "-"},
        {{""}, StartAction::BadUsage, ""},
        {{"--HELP"}, StartAction::BadUsage, "--HELP"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"zorvanta"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine command = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(command.Action, c.action) << shown;
        EXPECT_EQ(command.Unknown, c.unknown) << shown;
    }
}

// The program itself, where no display can be opened: what the command line asks for still
// works, and a start says in one line why there are no windows.
TEST(ProgramStart, WithoutADisplayOptionsWorkAndAStartFailsInOneLine)
{
    QProcessEnvironment unusedDisplay = WithoutDisplay();
    // A display number no X server on this machine listens on.
    int number = 9873;
    while (QDir(QStringLiteral("/tmp/.X11-unix")).exists(QStringLiteral("X%1").arg(number))) {
        ++number;
    }
    unusedDisplay.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));

    struct Case
    {
        const char* what;
        QStringList arguments;
        QProcessEnvironment environment;
        int status;
        std::string outStarts;
        std::string errHas;
    };
    const Case cases[] = {
        {"help", {"--help"}, WithoutDisplay(), 0, "Usage: zorvanta [OPTION]", ""},
        {"version", {"--version"}, WithoutDisplay(), 0, "Zorvanta 1.", ""},
        {"unknown", {"--bogus"}, WithoutDisplay(), 2, "", "unknown argument '--bogus'\nUsage: "},
        {"no DISPLAY", {}, WithoutDisplay(), 1, "", "zorvanta: no display: DISPLAY is not set"},
        {"unreachable DISPLAY",
         {},
         unusedDisplay,
         1,
         "",
         "zorvanta: no display: cannot open the display \":" + std::to_string(number) + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunProgram(c.arguments, c.environment);
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(run.exitedNormally);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out.rfind(c.outStarts, 0), 0u) << run.out;
        EXPECT_EQ(run.out.empty(), c.outStarts.empty()) << run.out;
        if (c.errHas.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
        }
        if (c.status == 1) {
            EXPECT_EQ(Lines(run.err), 1u) << run.err;
        }
    }
}
