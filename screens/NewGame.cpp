/*
 * Resets the game's values before the game window shows, and starts music and tick last.
 */
#include "screens/NewGame.h"

#include "game/GameStartUp.h"
#include "game/GameWindow.h"
#include "screens/MenuWindow.h"
#include "screens/OptionsWindow.h"
#include "screens/ProgramWindows.h"

void StartNewGame()
{
    SetNewGameValues(Form1->State);
    Form3->Hide();
    Form2->Hide();
    Form1->Show();
    Form1->StartMusicAndTick();
}
