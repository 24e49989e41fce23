// The least a program built as the game is can cost the machine at the game's tick rate: the
// same four windows on the same platform layer, shown and hidden as the game shows them, with
// their 24 ms timers running as the game's run, and handlers that draw nothing. The platform
// still takes the keys, the mouse and the wake-ups of its message loop. bench/ProgramCpuShare.sh
// measures it in the scenes it measures the game in, so that the game's figures can be read
// against what no drawing could save.
//
// The menu ("Меню", shown first) starts a game at any click: it hides and the game window
// ("Zorvanta: ИГРА") shows with its timer on. No gamepad is looked for, so the floor is, if
// anything, lower than the game's.
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace {

constexpr int Tick = 24;

class TFloorWindow : public TForm
{
public:
    TFloorWindow(int width, int height, const char* caption, bool ticking)
        : TForm(width, height, clBlack, caption)
    {
        Timer.SetInterval(Tick);
        Timer.OnTimer = [] {};
        Timer.SetEnabled(ticking);
    }

    TTimer Timer;
};

class TFloorMenu : public TFloorWindow
{
public:
    TFloorMenu() : TFloorWindow(400, 500, "Меню", true) {}
    TFloorWindow* Game = nullptr;

protected:
    void FormMouseDown(TMouseButton, TShiftState, int, int) override
    {
        Hide();
        Game->Show();
        Game->Timer.SetEnabled(true);
    }
};

class TFloorGame : public TFloorWindow
{
public:
    TFloorGame() : TFloorWindow(800, 600, "Zorvanta: ИГРА", false) { SetCursor(crNone); }
};

class TFloorOptions : public TFloorWindow
{
public:
    TFloorOptions() : TFloorWindow(400, 500, "Опции", true) {}
};

class TFloorHelp : public TFloorWindow
{
public:
    TFloorHelp() : TFloorWindow(400, 500, "Помощь", true) {}
};

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TFloorMenu* menu = nullptr;
    TFloorGame* game = nullptr;
    TFloorOptions* options = nullptr;
    TFloorHelp* help = nullptr;
    application.CreateForm(menu);
    application.CreateForm(game);
    application.CreateForm(options);
    application.CreateForm(help);
    menu->Game = game;
    return application.Run();
}
