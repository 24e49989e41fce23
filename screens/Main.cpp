#include "platform/Application.h"
#include "screens/ProgramWindows.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.SetTitle("Zorvanta");
    CreateProgramWindows(application);
    // Runs until a small window is closed or the menu's exit is pressed; the windows are then
    // destroyed, the game window's FormDestroy freeing the music manager.
    return application.Run();
}
