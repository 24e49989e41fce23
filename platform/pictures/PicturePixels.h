#pragma once

#include <cstdint>
#include <vector>

// A picture as plain pixels, 0xffRRGGBB each: the rows one after another from the top row
// down, each Width pixels long.
struct TPicturePixels
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const
    {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};
