#pragma once

#include <string>

// What the program was asked to do on its command line.
enum class StartAction {
    Play,        // no arguments, or only --data: the game starts on its menu
    ShowHelp,    // --help
    ShowVersion, // --version
    BadUsage,    // anything else
};

struct CommandLine
{
    StartAction Action = StartAction::Play;
    // The folder given with --data DIR, empty when none was.
    std::string DataFolder;
    // For BadUsage, what is wrong, such as "unknown argument '--fast'".
    std::string Problem;
};

// Reads the arguments after the program's name. Neither help nor the version needs a display.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The texts printed for --help (on standard output), --version (on standard output) and a bad
// usage (on standard error, ending with how to get the help).
std::string HelpText(const std::string& program);
std::string VersionText();
std::string UsageText(const std::string& program, const std::string& problem);
