#pragma once

#include <cstdint>

// Colours are 32-bit values 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

constexpr TColor RGB(int red, int green, int blue)
{
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr int RedOf(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBtnFace = RGB(240, 240, 240);
// The text colour a control has unless it is given another.
constexpr TColor clWindowText = clBlack;
