/*
 * Turns antialiased drawings into the final pixels of the game's picture files. A drawing starts
 * on a clear canvas and leaves either flattened over a matte, with a key colour marking the holes,
 * or stored whole. Both ways end in RGB888, so no alpha survives.
 */
#include "tools/Picture.h"

#include <stdexcept>

namespace {

// Art fainter than this (out of 255) is dropped rather than kept as a dark halo.
constexpr int kFaintestKept = 28;

QRgb OverMatte(QRgb premultiplied, const QColor& matte)
{
    const int alpha = qAlpha(premultiplied);
    // Premultiplied art already carries its alpha, so only the matte's share is added, and the 127
    // rounds it: art 100 at alpha 128 over matte 32 gives 100 + 16 = 116.
    auto channel = [alpha](int art, int back) { return art + (back * (255 - alpha) + 127) / 255; };
    return qRgb(channel(qRed(premultiplied), matte.red()),
                channel(qGreen(premultiplied), matte.green()),
                channel(qBlue(premultiplied), matte.blue()));
}

} // namespace

QImage ClearCanvas(QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show through the art.
    canvas.fill(Qt::transparent);
    return canvas;
}

Picture KeyedPicture(const QString& file, const QImage& art, const QColor& matte)
{
    const QImage source = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb key = KeyColour.rgb();
    if (qAlpha(source.pixel(0, source.height() - 1)) >= kFaintestKept) {
        throw std::runtime_error("the art of " + file.toStdString() +
                                 " covers its bottom-left pixel, which must hold the key colour");
    }
    QImage keyed(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            QRgb out = key;
            if (qAlpha(pixel) >= kFaintestKept) {
                out = OverMatte(pixel, matte);
                // Art that lands on the key would vanish in the game, so it moves one step of red
                // away.
                if ((out & RGB_MASK) == (key & RGB_MASK)) {
                    out = qRgb(254, 0, 255);
                }
            }
            keyed.setPixel(x, y, out);
        }
    }
    return {file, keyed.convertToFormat(QImage::Format_RGB888), true};
}

Picture OpaquePicture(const QString& file, const QImage& art)
{
    return {file, art.convertToFormat(QImage::Format_RGB888), false};
}
