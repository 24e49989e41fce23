#pragma once

#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Timer.h"

// The options: the explosion detail, chosen in a drop-down list, and the sound switch. Both
// keep their state for the whole run, the window being only hidden and shown.
class TForm3 : public TForm
{
public:
    TForm3();

    TTimer Timer1;
    // The explosion detail, from "Очень низкие" (0) to "Высокие" (3).
    TComboBox ComboBox1;
    // The sound switch, read by the game wherever it plays a sound.
    TCheckBox CheckBox1;

    // Draws the options picture straight on the window, under the two controls.
    void Timer1Timer();
    void ComboBox1Change();

protected:
    void FormCreate() override;
    void FormClose() override;
    void FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TBitmap OptionsBackground;
};

inline constexpr const char* OptionsCaption = "Опции";
