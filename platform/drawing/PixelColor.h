#pragma once

#include "platform/Colors.h"

#include "platform/drawing/PixelBuffer.h"

// The program's colours are 0x00BBGGRR; the images hold 0xffRRGGBB. These two turn one into
// the other; the top byte of a program colour carries nothing and is dropped.
inline Pixel ToPixel(TColor color)
{
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

inline TColor FromPixel(Pixel pixel)
{
    return RGB(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF));
}
