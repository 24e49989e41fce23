/*
 * Turns the program's arguments into one CommandLine value and builds the texts for help, version
 * and bad usage. The arguments are read once from left to right, and the first one that cannot be
 * accepted ends the reading with BadUsage and a problem text, in the form UsageText takes. Nothing
 * is printed and no folder is opened here; the caller acts on what is returned. The help text
 * repeats by hand the accepted options and the order in which data folders are looked for, so a
 * change to either must be made there too.
 */
#include "screens/CommandLine.h"

#include "screens/Installation.h"

#include <string_view>

namespace {

constexpr std::string_view kDataOption = "--data";

// The values follow the order of CommandLine's fields: action, folder, problem. The folder stays
// empty, so a --data read before the bad argument is dropped.
CommandLine Refused(std::string problem)
{
    return {StartAction::BadUsage, {}, std::move(problem)};
}

} // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv)
{
    CommandLine command;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kDataOption || argument.starts_with("--data=")) {
            // The folder follows the option, as its next argument or after "=".
            const bool joined = argument != kDataOption;
            // Must come before the ++i below, which would otherwise step past the last argument.
            if (!joined && i + 1 == argc) {
                return Refused("option '--data' needs a folder");
            }
            // For "--data=art" the option's 6 characters and the "=" are skipped, leaving "art";
            // "--data=" leaves an empty view, refused below. The separate form takes the next
            // argument whatever it looks like, so "--data --help" names a folder called "--help".
            const std::string_view folder =
                joined ? argument.substr(kDataOption.size() + 1) : std::string_view(argv[++i]);
            if (folder.empty()) {
                return Refused("option '--data' needs a folder");
            }
            // A later --data replaces an earlier one, unlike the actions below, where the first is
            // kept.
            command.DataFolder = folder;
            continue;
        }
        StartAction action = StartAction::BadUsage;
        if (argument == "--help" || argument == "-h") {
            action = StartAction::ShowHelp;
        } else if (argument == "--version" || argument == "-V") {
            action = StartAction::ShowVersion;
        }
        // Comes before the test of the action already chosen, so "--help --fast" is refused rather
        // than showing the help.
        if (action == StartAction::BadUsage) {
            return Refused("unknown argument '" + std::string(argument) + "'");
        }
        // The first of several known options wins, as in most programs.
        if (command.Action == StartAction::Play) {
            command.Action = action;
        }
    }
    return command;
}

// The ZORVANTA_ names here must be macros for string literals, as they are joined to the
// neighbouring text at compile time.
std::string HelpText(const std::string& program)
{
    return "Usage: " + program +
           " [OPTION]...\n"
           "Zorvanta, a space arcade shooter: hold the middle of the arena against waves of\n"
           "enemies. With no option the game starts on its menu.\n"
           "\n"
           "      --data=DIR  read the pictures and sounds from the folder DIR\n"
           "  -h, --help      show this help and exit\n"
           "  -V, --version   show the version and exit\n"
           "\n"
           "Keyboard and mouse:\n"
           "  arrows or W A S D      move the ship\n"
           "  mouse                  aim\n"
           "  left button (held)     fire\n"
           "  right button           release a nova\n"
           "  wheel up, wheel down   pause, resume\n"
           "  P or Pause             pause a running game, resume a paused or frozen one\n"
           "  C                      freeze the game (wheel down, P or Pause resume it)\n"
           "  F11 or Alt+Enter       full screen, or back to the window\n"
           "  Esc                    back to the menu (the game asks first)\n"
           "  Enter, Esc             in a question, the first answer; No (or the only one)\n"
           "Gamepad:\n"
           "  left stick or D-pad    move the ship\n"
           "  right stick            aim\n"
           "  right trigger or A     fire (held)\n"
           "  left trigger, right shoulder or B\n"
           "                         release a nova\n"
           "  Start                  pause, resume; on the menu, start a game\n"
           "  Back                   back to the menu (the game asks first)\n"
           "  B                      on the options or the help, back to the menu\n"
           "  A, B                   in a question, as Enter and Esc\n"
           "The game pauses by itself when another program takes the focus.\n"
           "\n"
           "The pictures and sounds are read from the first of these folders:\n"
           "  1. the folder given with --data DIR;\n"
           "  2. else the folder in the environment variable ZORVANTA_DATA;\n"
           "  3. else the first of these that holds the game's files (menu/menu.bmp):\n"
           "     \"data\" in the current folder,\n"
           "     " ZORVANTA_INSTALLED_DATA ",\n"
           "     " ZORVANTA_DATA_FROM_PROGRAM " beside the program.\n";
}

std::string VersionText()
{
    return "Zorvanta " ZORVANTA_VERSION "\n"
           "Copyright (c) " ZORVANTA_COPYRIGHT_YEAR " The Zorvanta developers\n"
           "MIT licence: the program, its pictures and its sounds may be used, changed and\n"
           "shared freely; there is no warranty.\n";
}

// Gives two lines: the program's name with the problem, then the short usage.
std::string UsageText(const std::string& program, const std::string& problem)
{
    return program + ": " + problem + "\n" + "Usage: " + program +
           " [--data=DIR] [--help | --version]\n";
}
