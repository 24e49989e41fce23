#pragma once

#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/Timer.h"

// The help: two pages of pictures, composed off-screen on every tick.
class TForm4 : public TForm
{
public:
    TForm4();

    TTimer Timer1;
    // True shows the first page, false the second. The menu turns it back to the first page
    // each time it opens the help.
    bool HelpShowsFirst = true;

    // Composes the page shown and copies it to the window.
    void Timer1Timer();

protected:
    void FormCreate() override;
    void FormClose() override;
    void FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TBitmap HelpBuffer;
    TBitmap HelpPage1;
    TBitmap HelpPage2;
};

inline constexpr const char* HelpCaption = "Помощь";
