/*
 * Tests how the program takes its arguments, at two levels. ReadCommandLine and HelpText are first
 * called inside the test process, with tables of arguments and of phrases that the help must hold.
 * The built program is then launched as a process of its own, in environments where no display can
 * be reached, and its exit status, output and error output are compared with a table. Those
 * environments, and a copy of the program with a reduced set of Qt plugins, are prepared before
 * the table that refers to them.
 */
#include "screens/CommandLine.h"
#include "screens/Installation.h"
#include "tests/support/ProgramLauncher.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QLibraryInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts newline characters, so text after the last newline adds nothing: "a\nb" counts as 1.
std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

// The rows fix how arguments combine. The first of --help and --version decides the action, while
// the last --data wins. A separate --data takes the next argument whatever it looks like, so
// "--data --help" plays with a folder named "--help". An unknown argument turns even an earlier
// --help into BadUsage.
TEST(CommandLine, KnownOptionsTheDataFolderAndTheFirstProblem)
{
    struct Case
    {
        std::vector<const char*> arguments;
        StartAction action;
        std::string dataFolder;
        std::string problem;
    };
    const Case cases[] = {
        {{}, StartAction::Play, "", ""},
        {{"--help"}, StartAction::ShowHelp, "", ""},
        {{"-h"}, StartAction::ShowHelp, "", ""},
        {{"--version"}, StartAction::ShowVersion, "", ""},
        {{"-V"}, StartAction::ShowVersion, "", ""},
        {{"--version", "--help"}, StartAction::ShowVersion, "", ""},
        {{"--data", "/srv/game data"}, StartAction::Play, "/srv/game data", ""},
        {{"--data=mine"}, StartAction::Play, "mine", ""},
        {{"--data", "first", "--data=second"}, StartAction::Play, "second", ""},
        {{"--data", "--help"}, StartAction::Play, "--help", ""},
        {{"--data=here", "--help"}, StartAction::ShowHelp, "here", ""},
        {{"--data"}, StartAction::BadUsage, "", "option '--data' needs a folder"},
        {{"--data="}, StartAction::BadUsage, "", "option '--data' needs a folder"},
        {{"--data", ""}, StartAction::BadUsage, "", "option '--data' needs a folder"},
        {{"--database"}, StartAction::BadUsage, "", "unknown argument '--database'"},
        {{"--help", "--fullscreen"}, StartAction::BadUsage, "", "unknown argument '--fullscreen'"},
        {{"game"}, StartAction::BadUsage, "", "unknown argument 'game'"},
        {{"-"}, StartAction::BadUsage, "", "unknown argument '-'"},
        {{""}, StartAction::BadUsage, "", "unknown argument ''"},
        {{"--HELP"}, StartAction::BadUsage, "", "unknown argument '--HELP'"},
    };
    for (const Case& c : cases) {
        // The program's name fills index 0, as in main. The vector has no null pointer after its
        // last entry, so the reader must stop at the count: for a lone "--data" the count is 2 and
        // there is no third entry to look at.
        std::vector<const char*> argv = {"zorvanta"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine command = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        std::string shown;
        for (const char* argument : c.arguments) {
            // The quotes keep an argument with a space in it recognisable as one in the failure
            // message.
            shown += std::string(" '") + argument + "'";
        }
        EXPECT_EQ(command.Action, c.action) << shown;
        EXPECT_EQ(command.DataFolder, c.dataFolder) << shown;
        EXPECT_EQ(command.Problem, c.problem) << shown;
    }
}

// The help names every control the game knows, and where the data is looked for, in order.
TEST(CommandLine, HelpNamesEveryControlAndTheDataSearchInOrder)
{
    const std::string help = HelpText("zorvanta");
    for (const char* control :
         {"arrows or W A S D", "mouse", "left button", "right button", "wheel up, wheel down",
          "P or Pause", "C ", "F11 or Alt+Enter", "Esc", "Enter, Esc", "left stick or D-pad",
          "right stick", "right trigger or A", "left trigger, right shoulder or B", "Start", "Back",
          "A, B", "takes the focus"}) {
        EXPECT_NE(help.find(control), std::string::npos) << control;
    }
    // Position of the last place found. Each search starts from there, so a place that the help
    // names only before its predecessor counts as missing.
    std::size_t last = 0;
    for (const char* place :
         {"--data DIR", "ZORVANTA_DATA", "\"data\" in the current folder", ZORVANTA_INSTALLED_DATA,
          ZORVANTA_DATA_FROM_PROGRAM " beside the program"}) {
        const std::size_t at = help.find(place, last);
        EXPECT_NE(at, std::string::npos) << place << " after position " << last;
        // After a miss the old position stays. Taking over npos would make every later search fail
        // as well and hide which place was really missing.
        last = at == std::string::npos ? last : at;
    }
    for (std::size_t start = 0; start < help.size();) {
        const std::size_t end = help.find('\n', start);
        // QString counts UTF-16 units, so a letter that takes two bytes in UTF-8 counts once
        // towards the 80.
        EXPECT_LE(QString::fromStdString(help.substr(start, end - start)).size(), 80)
            << help.substr(start, end - start);
        start = end + 1;
    }
}

// The program itself, where no display can be opened: what the command line asks for still
// works, and a start says in one line why there are no windows.
TEST(ProgramStart, WithoutADisplayOptionsWorkAndAStartFailsInOneLine)
{
    QProcessEnvironment unusedDisplay = WithoutDisplay();
    // A display number no X server on this machine listens on.
    int number = 9873;
    // A local X server listens on a socket named after its display number in this folder. If X9873
    // exists, 9874 is tried next, and so on up to a free number; without the folder 9873 stands.
    while (QDir(QStringLiteral("/tmp/.X11-unix")).exists(QStringLiteral("X%1").arg(number))) {
        ++number;
    }
    unusedDisplay.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
    // A Wayland display that no compositor offers, in a runtime folder of its own.
    const TempDir runtime;
    // The runtime folder is expected to have mode 0700. Qt can warn about other permissions, and a
    // warning would break the check for a single line of error output.
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    QProcessEnvironment unusedWayland = WithoutDisplay();
    unusedWayland.insert(QStringLiteral("XDG_RUNTIME_DIR"), Q(runtime.Path()));
    unusedWayland.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-unused"));
    // Taken from the Wayland environment, so it already has the runtime folder and the Wayland
    // name and lacks only DISPLAY.
    QProcessEnvironment unusedBoth = unusedWayland;
    unusedBoth.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
    // A copy of the program whose Qt finds only the X plugin, as where qt6-wayland is not
    // installed: its qt.conf names a plugin folder that holds nothing else.
    const TempDir noWaylandPlugin;
    const std::filesystem::path copy = noWaylandPlugin.Path() / "bin/zorvanta";
    std::filesystem::create_directories(noWaylandPlugin.Path() / "bin");
    std::filesystem::create_directories(noWaylandPlugin.Path() / "plugins/platforms");
    // Qt looks for qt.conf in the folder of the running executable with links resolved. A symbolic
    // link would lead it back to the build folder, so the file itself is copied.
    std::filesystem::copy_file(ProgramFile().toStdString(), copy);
    std::filesystem::create_symlink(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() +
                                        "/platforms/libqxcb.so",
                                    noWaylandPlugin.Path() / "plugins/platforms/libqxcb.so");
    noWaylandPlugin.Write(
        "bin/qt.conf", "[Paths]\nPlugins=" + (noWaylandPlugin.Path() / "plugins").string() + "\n");

    struct Case
    {
        const char* what;
        QStringList arguments;
        QProcessEnvironment environment;
        int status;
        std::string outStarts;
        std::string errHas;
        // Stands last with a default, so that only the row that needs the copy has to name a
        // program.
        QString program = ProgramFile();
    };
    const Case cases[] = {
        {"help", {"--help"}, WithoutDisplay(), 0, "Usage: zorvanta [OPTION]", ""},
        {"version", {"--version"}, WithoutDisplay(), 0, "Zorvanta 1.", ""},
        {"unknown", {"--bogus"}, WithoutDisplay(), 2, "", "unknown argument '--bogus'\nUsage: "},
        {"no data folder", {"--data"}, WithoutDisplay(), 2, "", "'--data' needs a folder\nUsage: "},
        {"no display at all",
         {},
         WithoutDisplay(),
         1,
         "",
         "zorvanta: no display: neither WAYLAND_DISPLAY nor DISPLAY is set; start the game from "
         "your desktop, or set WAYLAND_DISPLAY or DISPLAY\n"},
        {"unreachable DISPLAY",
         {},
         unusedDisplay,
         1,
         "",
         "zorvanta: no display: cannot open the display \":" + std::to_string(number) + "\""},
        {"unreachable Wayland display",
         {},
         unusedWayland,
         1,
         "",
         "zorvanta: no display: cannot connect to the Wayland display \"wayland-unused\", and "
         "DISPLAY is not set;"},
        {"unreachable Wayland and X displays",
         {},
         unusedBoth,
         1,
         "",
         "zorvanta: no display: cannot connect to the Wayland display \"wayland-unused\", and "
         "cannot open the display \":" +
             std::to_string(number) + "\";"},
        {"Wayland display without Qt's Wayland plugin",
         {},
         unusedWayland,
         1,
         "",
         "zorvanta: no display: Qt's Wayland plugin is missing, so the Wayland display "
         "\"wayland-unused\" cannot be used, and DISPLAY is not set; install the package "
         "qt6-wayland, which has it, or set DISPLAY to an X display\n",
         Q(copy)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandRun run = RunCommand(c.program, c.arguments, {.environment = c.environment});
        // An assertion rather than an expectation: without an end there is no exit status or
        // complete output to compare.
        ASSERT_TRUE(run.ended);
        EXPECT_TRUE(run.exitedNormally);
        EXPECT_EQ(run.status, c.status);
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a test for a prefix.
        EXPECT_EQ(run.out.rfind(c.outStarts, 0), 0u) << run.out;
        // An empty prefix matches any output, so this line is what demands silence from rows that
        // expect none.
        EXPECT_EQ(run.out.empty(), c.outStarts.empty()) << run.out;
        // Searching for an empty string always succeeds, so a row without an error text needs its
        // own comparison.
        if (c.errHas.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
        }
        // Only failed starts, status 1, are held to one line. Bad usage, status 2, prints the
        // problem and then the usage below it.
        if (c.status == 1) {
            EXPECT_EQ(Lines(run.err), 1u) << run.err;
        }
    }
}
