#pragma once

#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/Timer.h"

#include <cstdint>

// The menu, the program's main window: four buttons over a picture and a saucer that bobs up
// and down, composed off-screen on every tick whether the window is shown or not.
class TForm2 : public TForm
{
public:
    TForm2();

    TTimer Timer1;

    // Composes and shows one frame, then moves the saucer.
    void Timer1Timer();

protected:
    void FormCreate() override;
    void FormClose() override;
    void FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void MoveUfo();

    TBitmap MenuBackground;
    TBitmap MenuBuffer;
    TBitmap MenuUfo;
    TBitmap MenuExit;
    TBitmap MenuStart;
    TBitmap MenuOptions;
    TBitmap MenuHelp;
    // The saucer's top-left corner and its step per tick, subtracted from UfoY.
    std::int32_t UfoX = 0;
    std::int32_t UfoY = 0;
    std::int32_t UfoDY = 0;
};

inline constexpr const char* MenuCaption = "Меню";
