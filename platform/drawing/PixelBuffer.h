#pragma once

#include "platform/drawing/Rect.h"

#include <cstdint>
#include <utility>
#include <vector>

// A pixel as the buffers hold it: 0xffRRGGBB, the layout displays take as it is.
using Pixel = std::uint32_t;

// The pixels of a picture or of a window's client area, row after row with no gap.
class PixelBuffer
{
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Pixel fill = 0xff000000u)
        : width_(width > 0 && height > 0 ? width : 0),
          height_(width > 0 && height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill)
    {
    }

    // Takes rows of pixels, width * height of them.
    PixelBuffer(int width, int height, std::vector<Pixel> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels))
    {
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    Rect Whole() const { return {0, 0, width_, height_}; }
    // Pixels from one row to the next.
    int Stride() const { return width_; }

    Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Pixel At(int x, int y) const { return Row(y)[x]; }
    Pixel* Data() { return pixels_.data(); }
    const Pixel* Data() const { return pixels_.data(); }

    friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};
