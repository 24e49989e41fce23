/*
 * Allocates pixel memory aligned to 64 bytes, pads every row to a multiple of that, and hands the
 * block to a QImage that gives it back through FreePixels.
 */
#include "platform/drawing/AlignedImage.h"

#include <cstddef>
#include <cstdlib>
#include <limits>

namespace {

constexpr qsizetype kLineBytes = 64;

void FreePixels(void* pixels)
{
    std::free(pixels);
}

} // namespace

QImage AlignedImage(int width, int height, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (width <= 0 || height <= 0 || depth <= 0) {
        return QImage();
    }
    // Bits round up to bytes, then to the next multiple of 64: 100 pixels of 32 bits take 400
    // bytes and become 448.
    const qsizetype rowBytes =
        ((qsizetype{width} * depth + 7) / 8 + kLineBytes - 1) & ~(kLineBytes - 1);
    if (rowBytes > std::numeric_limits<qsizetype>::max() / height) {
        return QImage();
    }
    void* const pixels =
        std::aligned_alloc(kLineBytes, static_cast<std::size_t>(rowBytes * height));
    if (pixels == nullptr) {
        return QImage();
    }
    return QImage(static_cast<uchar*>(pixels), width, height, rowBytes, format, FreePixels, pixels);
}
