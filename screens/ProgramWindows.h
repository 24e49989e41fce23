#pragma once

class TForm1;

// The program's windows, each held from before its FormCreate runs to the end of the program.
extern TForm1* Form1;
