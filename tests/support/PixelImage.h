#pragma once

#include "platform/drawing/PixelBuffer.h"

#include <QImage>

#include <cstring>

// A copy of the pixels as Qt's image, for tests that compare, look up or save them with Qt.
inline QImage ImageOf(const PixelBuffer& pixels)
{
    QImage image(pixels.Width(), pixels.Height(), QImage::Format_RGB32);
    for (int y = 0; y < pixels.Height(); ++y) {
        std::memcpy(image.scanLine(y), pixels.Row(y),
                    static_cast<std::size_t>(pixels.Width()) * sizeof(Pixel));
    }
    return image;
}
