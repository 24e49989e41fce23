#include "screens/MenuWindow.h"

#include "platform/Application.h"
#include "screens/Hotspot.h"
#include "screens/NewGame.h"
#include "screens/SmallWindows.h"
#include "screens/WindowMoves.h"

#include <cstdlib>

namespace {

constexpr THotspot StartHotspot{22, 162, 75, 137};
// Reaches 20 rows above the options button, which is drawn from y 250.
constexpr THotspot OptionsHotspot{22, 162, 230, 292};
constexpr THotspot ExitHotspot{22, 162, 450, 512};
constexpr THotspot HelpHotspot{22, 162, 160, 222};

// The saucer turns round at these heights of its top edge.
constexpr std::int32_t UfoHighest = 100;
constexpr std::int32_t UfoLowest = 350;

} // namespace

TForm2::TForm2() : TForm(SmallWindowWidth, SmallWindowHeight, clBtnFace, MenuCaption)
{
    Timer1.SetInterval(SmallWindowTick);
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

void TForm2::FormCreate()
{
    // A picture that fails to load ends this here, so the timer never starts and no frame is
    // composed from a picture that is not there.
    MenuBackground.LoadFromFile("data\\menu\\menu.bmp");
    // Cut or widened to the window, never scaled.
    MenuBackground.SetSize(SmallWindowWidth, SmallWindowHeight);
    MenuBuffer.SetSize(SmallWindowWidth, SmallWindowHeight);
    MenuUfo.LoadFromFile("data\\menu\\ufo.bmp");
    MenuUfo.Transparent = true;
    MenuExit.LoadFromFile("data\\menu\\exit.bmp");
    MenuExit.Transparent = true;
    MenuStart.LoadFromFile("data\\menu\\start.bmp");
    MenuStart.Transparent = true;
    MenuOptions.LoadFromFile("data\\menu\\options.bmp");
    MenuOptions.Transparent = true;
    MenuHelp.LoadFromFile("data\\menu\\help.bmp");
    MenuHelp.Transparent = true;
    UfoX = 200;
    UfoY = 260;
    UfoDY = 3;
    Timer1.SetEnabled(true);
}

void TForm2::Timer1Timer()
{
    TCanvas& frame = MenuBuffer.Canvas();
    frame.Draw(0, 0, MenuBackground);
    frame.Draw(22, 75, MenuStart);
    frame.Draw(22, 160, MenuHelp);
    frame.Draw(22, 250, MenuOptions);
    frame.Draw(22, 450, MenuExit);
    // After the buttons, so the saucer passes in front of them.
    frame.Draw(UfoX, UfoY, MenuUfo);
    MoveUfo();
    Canvas().Draw(0, 0, MenuBuffer);
}

void TForm2::MoveUfo()
{
    UfoY -= UfoDY;
    if (UfoY <= UfoHighest) {
        UfoDY = -UfoDY;
    }
    if (UfoY >= UfoLowest) {
        UfoDY = std::abs(UfoDY);
    }
}

void TForm2::FormClose()
{
    Application->Terminate();
}

void TForm2::FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Any button acts, whatever keys are held.
    (void)Button, (void)Shift;
    if (StartHotspot.Contains(X, Y)) {
        StartNewGame();
    } else if (OptionsHotspot.Contains(X, Y)) {
        OpenOptions();
    } else if (ExitHotspot.Contains(X, Y)) {
        Application->Terminate();
    } else if (HelpHotspot.Contains(X, Y)) {
        OpenHelp();
    }
}
