#include "screens/OptionsWindow.h"

#include "game/GameWindow.h"
#include "platform/Application.h"
#include "screens/Hotspot.h"
#include "screens/ProgramWindows.h"
#include "screens/SmallWindows.h"
#include "screens/WindowMoves.h"

namespace {

constexpr THotspot BackHotspot{120, 260, 430, 492};
constexpr TColor SoundSwitchColor = RGB(64, 128, 255);
constexpr int DetailLevels = 4;
constexpr int DetailRowHeight = 29;

} // namespace

TForm3::TForm3()
    : TForm(SmallWindowWidth, SmallWindowHeight, clBtnFace, OptionsCaption),
      // Made in this order, which is also the order Tab goes through them.
      ComboBox1(*this, {112, 136, 201, 37}, {18, true, clBlack}),
      CheckBox1(*this, {128, 248, 121, 33}, {24, true, clWindowText})
{
    ComboBox1.SetItems({"Очень низкие", "Низкие", "Средние", "Высокие"});
    ComboBox1.SetItemHeight(DetailRowHeight);
    ComboBox1.SetText("Очень низкие");
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    CheckBox1.SetCaption("Звук");
    CheckBox1.SetColor(SoundSwitchColor);
    CheckBox1.SetChecked(true);
    Timer1.SetInterval(SmallWindowTick);
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

void TForm3::FormCreate()
{
    // A picture that fails to load leaves the timer off: the window shows its controls only.
    OptionsBackground.LoadFromFile("data\\menu\\menu-options.bmp");
    Timer1.SetEnabled(true);
}

void TForm3::Timer1Timer()
{
    Canvas().Draw(0, 0, OptionsBackground);
}

void TForm3::ComboBox1Change()
{
    // Text typed by hand that names no level selects nothing and keeps the detail as it was.
    const int level = ComboBox1.ItemIndex();
    if (level >= 0 && level < DetailLevels) {
        Form1->State.ExplosionDetail = static_cast<std::uint8_t>(level);
    }
}

void TForm3::FormClose()
{
    // Closing the options ends the program; it does not lead back to the menu.
    Application->Terminate();
}

void TForm3::FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Button, (void)Shift;
    if (BackHotspot.Contains(X, Y)) {
        LeaveOptions();
    }
}
