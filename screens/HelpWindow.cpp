#include "screens/HelpWindow.h"

#include "platform/Application.h"
#include "screens/Hotspot.h"
#include "screens/SmallWindows.h"
#include "screens/WindowMoves.h"

namespace {

constexpr THotspot BackHotspot{120, 260, 430, 492};
constexpr THotspot NextPageHotspot{280, 385, 456, 488};

} // namespace

TForm4::TForm4() : TForm(SmallWindowWidth, SmallWindowHeight, clBtnFace, HelpCaption)
{
    Timer1.SetInterval(SmallWindowTick);
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

void TForm4::FormCreate()
{
    HelpBuffer.SetSize(SmallWindowWidth, SmallWindowHeight);
    // A page that fails to load leaves the timer off, so no frame shows a missing page.
    HelpPage1.LoadFromFile("data\\menu-help1.bmp");
    HelpPage2.LoadFromFile("data\\menu-help2.bmp");
    HelpShowsFirst = true;
    Timer1.SetEnabled(true);
}

void TForm4::Timer1Timer()
{
    // A page smaller than the window leaves the rest of the frame as earlier frames left it.
    HelpBuffer.Canvas().Draw(0, 0, HelpShowsFirst ? HelpPage1 : HelpPage2);
    Canvas().Draw(0, 0, HelpBuffer);
}

void TForm4::FormClose()
{
    // Closing the help ends the program; it does not lead back to the menu.
    Application->Terminate();
}

void TForm4::FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Button, (void)Shift;
    if (BackHotspot.Contains(X, Y)) {
        LeaveHelp();
    } else if (NextPageHotspot.Contains(X, Y)) {
        HelpShowsFirst = false;
    }
}
