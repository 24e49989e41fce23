#include "screens/GamepadControl.h"

#include "game/GameWindow.h"
#include "game/Nova.h"
#include "game/ShipControl.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"
#include "platform/RunLater.h"
#include "screens/HelpWindow.h"
#include "screens/MenuWindow.h"
#include "screens/NewGame.h"
#include "screens/OptionsWindow.h"
#include "screens/ProgramWindows.h"
#include "screens/WindowMoves.h"

TGamepadControl* GamepadControl = nullptr;

namespace {

// A controller plugged in is read at the pace of the game's tick.
constexpr int ReadInterval = 24;
// Without one, a controller plugged in is found within a quarter of a second.
constexpr int LookInterval = 250;

} // namespace

TGamepadControl::TGamepadControl() : Gamepad(TGamepad::Open())
{
    Timer1.SetInterval(LookInterval);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer1.SetEnabled(Gamepad != nullptr);
}

TGamepadControl::~TGamepadControl()
{
    if (GamepadControl == this) {
        GamepadControl = nullptr;
    }
}

void TGamepadControl::Timer1Timer()
{
    const TPadReading pad = Gamepad->Read();
    const int interval = Gamepad->Attached() ? ReadInterval : LookInterval;
    if (Timer1.Interval() != interval) {
        Timer1.SetInterval(interval);
    }
    if (!ApplicationActive()) {
        // Another program has the focus: keys and the wheel go there, and the controller waits.
        HoldArrows({});
        return;
    }
    HoldArrows(pad);
    if (DialogOpen()) {
        if (pad.Pressed & pbA) {
            PressDialogKey(VK_RETURN);
        } else if (pad.Pressed & pbB) {
            PressDialogKey(VK_ESCAPE);
        }
    } else if (Form1->Visible()) {
        PlayGame(pad);
    } else if (Form2->Visible() && (pad.Pressed & (pbA | pbStart))) {
        StartNewGame();
    } else if (Form3->Visible() && (pad.Pressed & pbB)) {
        LeaveOptions();
    } else if (Form4->Visible() && (pad.Pressed & pbB)) {
        LeaveHelp();
    }
}

void TGamepadControl::HoldArrows(const TPadReading& pad)
{
    // The left stick and the D-pad hold the arrow keys, so the ship moves through the same
    // tests as with the keyboard, diagonals included.
    const TStickWays stick = WaysOf(pad.LeftStick);
    KeyboardState& keys = KeyboardState::Instance();
    keys.SetHeldByDevice(VK_LEFT, stick.Left || (pad.Held & pbDpadLeft));
    keys.SetHeldByDevice(VK_RIGHT, stick.Right || (pad.Held & pbDpadRight));
    keys.SetHeldByDevice(VK_UP, stick.Up || (pad.Held & pbDpadUp));
    keys.SetHeldByDevice(VK_DOWN, stick.Down || (pad.Held & pbDpadDown));
}

void TGamepadControl::PlayGame(const TPadReading& pad)
{
    TGameState& state = Form1->State;
    // The right stick aims as the mouse does; let go, the aim stays where it was.
    if (OutsideDeadZone(pad.RightStick)) {
        PointCursorTowards(state, pad.RightStick.X, pad.RightStick.Y);
    }
    // The right trigger or A fire while held, as the left button does.
    const bool fire = pad.Held & (pbRightTrigger | pbA);
    if (fire != Firing) {
        state.Firing = fire;
        Firing = fire;
    }
    // The left trigger, the right shoulder or B launch a nova, as the right button does.
    if (pad.Pressed & (pbLeftTrigger | pbRightShoulder | pbB)) {
        LaunchNova(state);
    }
    if (pad.Pressed & pbStart) {
        Form1->PauseOrResume();
    }
    if (pad.Pressed & pbBack) {
        // As Esc. Asked from the message loop, so the controller is still read while the
        // question is open and can answer it.
        RunLater([] {
            if (Form1 != nullptr && Form1->Visible() && !DialogOpen()) {
                Form1->AskReturnToMenu();
            }
        });
    }
}
