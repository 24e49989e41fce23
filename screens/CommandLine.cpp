#include "screens/CommandLine.h"

#include "screens/Installation.h"

#include <string_view>

CommandLine ReadCommandLine(int argc, const char* const* argv)
{
    CommandLine command;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        StartAction action = StartAction::BadUsage;
        if (argument == "--help" || argument == "-h") {
            action = StartAction::ShowHelp;
        } else if (argument == "--version" || argument == "-V") {
            action = StartAction::ShowVersion;
        }
        if (action == StartAction::BadUsage) {
            return {StartAction::BadUsage, std::string(argument)};
        }
        // The first of several known options wins, as in most programs.
        if (command.Action == StartAction::Play) {
            command.Action = action;
        }
    }
    return command;
}

std::string HelpText(const std::string& program)
{
    return "Usage: " + program +
           " [OPTION]\n"
           "Zorvanta, a space arcade shooter: hold the middle of the arena against waves of\n"
           "enemies. With no option the game starts on its menu.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n"
           "\n"
           "The pictures and sounds are read from a folder named \"data\", looked for in the\n"
           "current folder, then in " ZORVANTA_INSTALLED_DATA_PARENT ",\n"
           "then in " ZORVANTA_DATA_PARENT_FROM_PROGRAM " beside the program.\n";
}

std::string VersionText()
{
    return "Zorvanta " ZORVANTA_VERSION "\n"
           "Copyright (c) " ZORVANTA_COPYRIGHT_YEAR " The Zorvanta developers\n"
           "MIT licence: the program, its pictures and its sounds may be used, changed and\n"
           "shared freely; there is no warranty.\n";
}

std::string UsageText(const std::string& program, const std::string& unknown)
{
    return program + ": unknown argument '" + unknown + "'\n" + "Usage: " + program +
           " [--help | --version]\n";
}
