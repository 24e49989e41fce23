#pragma once

// A rectangle of a small window's client area that acts on a press of any mouse button.
// All four bounds belong to it.
struct THotspot
{
    int Left;
    int Right;
    int Top;
    int Bottom;

    constexpr bool Contains(int X, int Y) const
    {
        return X >= Left && X <= Right && Y >= Top && Y <= Bottom;
    }
};
