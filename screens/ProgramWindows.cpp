#include "screens/ProgramWindows.h"

#include "game/GameWindow.h"
#include "platform/Application.h"
#include "screens/GamepadControl.h"
#include "screens/HelpWindow.h"
#include "screens/MenuWindow.h"
#include "screens/OptionsWindow.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;

void CreateProgramWindows(TApplication& application)
{
    // The menu comes first, which makes it the main window.
    application.CreateForm(Form2);
    application.CreateForm(Form1);
    application.CreateForm(Form3);
    application.CreateForm(Form4);

    // The sound switch has no copy: the game reads the check box itself at every use.
    Form1->Links.SoundSwitchOn = [] { return Form3->CheckBox1.Checked(); };
    Form1->Links.ShowMenu = [] { Form2->Show(); };
    Form1->Links.HideOptions = [] { Form3->Hide(); };

    GamepadControl = application.Keep(std::make_unique<TGamepadControl>());
    application.OnDeactivate = [] { Form1->PauseOnFocusLoss(); };
}
