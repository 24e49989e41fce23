/*
 * Switches windows through the shared pointers, which CreateProgramWindows must have set, hiding
 * others before showing the target.
 */
#include "screens/WindowMoves.h"

#include "game/GameWindow.h"
#include "screens/HelpWindow.h"
#include "screens/MenuWindow.h"
#include "screens/OptionsWindow.h"
#include "screens/ProgramWindows.h"

void OpenOptions()
{
    Form2->Hide();
    Form1->Hide();
    Form3->Show();
}

void OpenHelp()
{
    // Set before showing, as the help keeps its last page.
    Form4->HelpShowsFirst = true;
    Form2->Hide();
    Form1->Hide();
    Form3->Hide();
    Form4->Show();
}

void LeaveOptions()
{
    Form3->Hide();
    Form1->Hide();
    Form2->Show();
}

void LeaveHelp()
{
    Form4->Hide();
    Form3->Hide();
    Form1->Hide();
    Form2->Show();
}
