#pragma once

// A stick's position, each axis from -1 to 1, x to the right and y downwards.
struct TStick
{
    double X = 0;
    double Y = 0;
};

// Whether a stick is pushed far enough to count: a resting stick never sits exactly in the
// middle, so the first quarter of its travel counts as rest.
bool OutsideDeadZone(TStick stick);

// The ways a stick points, as four keys would: eight equal sectors of 45 degrees, so a stick
// within 22.5 degrees of an axis points one way and one between them two ways at once.
// Inside the dead zone it points no way.
struct TStickWays
{
    bool Left = false;
    bool Right = false;
    bool Up = false;
    bool Down = false;
};
TStickWays WaysOf(TStick stick);
