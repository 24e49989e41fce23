#include "screens/ProgramWindows.h"

TForm1* Form1 = nullptr;
