#pragma once

// What a window's handlers are told of the mouse and the modifier keys.

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state flags: which modifier keys and mouse buttons are held during an event.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
};
using TShiftState = unsigned;

struct TPoint
{
    int X = 0;
    int Y = 0;
};
