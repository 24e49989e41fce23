/*
 * Cuts boxes to the image in 64-bit numbers, so that coordinates far outside it are clipped before
 * they are narrowed to int.
 */
#include "platform/drawing/PixelSurface.h"

QRect Cut(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
          std::int64_t width, std::int64_t height)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (left >= right || top >= bottom) {
        return {};
    }
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

void PixelSurface::FillBox(std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom, QRgb pixel)
{
    for (std::int64_t y = std::max<std::int64_t>(top, 0);
         y < std::min<std::int64_t>(bottom, height_); ++y) {
        FillSpan(y, left, right - 1, pixel);
    }
}

QRect PixelSurface::Written() const
{
    // The kept edges are inclusive, hence the + 1. With nothing written, left is still the largest
    // int64 and right + 1 is 0, so Cut gives an empty rectangle.
    return Cut(writtenLeft_, writtenTop_, writtenRight_ + 1, writtenBottom_ + 1, width_, height_);
}
