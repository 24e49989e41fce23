#include "game/GameWindow.h"
#include "platform/Application.h"
#include "screens/ProgramWindows.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.SetTitle("Zorvanta");
    application.CreateForm(Form1);
    // Leaving the game ends the program while it has no menu to go back to.
    Form1->Links.ShowMenu = [] { Application->Terminate(); };
    Form1->StartMusicAndTick();
    return application.Run();
}
