#include "bench/support/ProgramTicks.h"

#include "game/GameWindow.h"
#include "platform/Dialogs.h"
#include "screens/HelpWindow.h"
#include "screens/MenuWindow.h"
#include "screens/NewGame.h"
#include "screens/OptionsWindow.h"
#include "screens/ProgramWindows.h"

#include <QCoreApplication>

namespace {

// Their handlers are fired by hand; the real timers would add ticks of their own.
void StopRealTimers()
{
    for (TTimer* timer : {&Form1->Timer1, &Form2->Timer1, &Form3->Timer1, &Form4->Timer1}) {
        timer->SetEnabled(false);
    }
}

} // namespace

ProgramTicks::ProgramTicks() : application_(argc_, argv_)
{
    SetDialogAnswerer([](const TDialogRequest&) { return TDialogAnswer{mrOk, {}}; });
    CreateProgramWindows(application_);
    Form2->Show();
    StopRealTimers();
}

ProgramTicks::~ProgramTicks()
{
    SetDialogAnswerer(nullptr);
}

void ProgramTicks::StartGame()
{
    StartNewGame();
    StopRealTimers();
}

void ProgramTicks::Tick(bool inPlay)
{
    Form2->Timer1.Fire();
    if (inPlay) {
        Form1->Timer1.Fire();
    }
    Form3->Timer1.Fire();
    Form4->Timer1.Fire();
    // The message loop's turn: the windows repaint what changed and show it.
    QCoreApplication::processEvents();
}
