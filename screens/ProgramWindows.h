#pragma once

class TApplication;
class TForm1;
class TForm2;
class TForm3;
class TForm4;

// The program's windows, each held from before its FormCreate runs to the end of the program;
// every window reaches the others through these.
extern TForm1* Form1; // the game
extern TForm2* Form2; // the menu, the main window
extern TForm3* Form3; // the options
extern TForm4* Form4; // the help

// Creates the four windows in the order menu, game, options, help, and gives the game window
// its links to the menu and the options; then starts reading the game controllers and pauses
// a running game when the program loses the focus. Only the menu shows once the application
// runs.
void CreateProgramWindows(TApplication& application);
