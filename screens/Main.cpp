#include "platform/Application.h"
#include "platform/EndingSignals.h"
#include "platform/ErrorLines.h"
#include "screens/CommandLine.h"
#include "screens/DataFolder.h"
#include "screens/Installation.h"
#include "screens/ProgramWindows.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // From the first moment a signal that asks the program to end ends it as a shell expects:
    // with 128 plus its number, whether it comes before the display is open or later.
    const TEndingSignals endingSignals;
    // The command line is read before the display is opened, so the help and the version
    // print where there is no display.
    const CommandLine command = ReadCommandLine(argc, argv);
    const std::string program = "zorvanta";
    switch (command.Action) {
    case StartAction::ShowHelp:
        std::fputs(HelpText(program).c_str(), stdout);
        return 0;
    case StartAction::ShowVersion:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case StartAction::BadUsage:
        WriteErrorLine(UsageText(program, command.Problem));
        return 2;
    case StartAction::Play:
        break;
    }

    TApplication application(argc, argv);
    application.SetTitle("Zorvanta");
    application.SetDesktopFileName(ZORVANTA_APP_ID);
    application.SetIcon("icon");
    if (!UseDataFrom(StartupDataLookup(command.DataFolder))) {
        return application.EndStart(1);
    }
    CreateProgramWindows(application);
    // Runs until a small window is closed, the menu's exit is pressed or the program is asked
    // to end by a signal; the windows are then destroyed, the game window's FormDestroy stopping
    // the music and closing the sound device.
    return application.Run();
}
