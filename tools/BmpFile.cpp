/*
 * Saves a picture as BMP and then reads the written header back, so a file with another bit depth
 * is reported by an exception.
 */
#include "tools/BmpFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// The bit count of a BMP sits at byte 28 of the file, little-endian.
int BitsPerPixel(const QString& file)
{
    QFile bmp(file);
    if (!bmp.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Thirty bytes just reach the two-byte count at 28 and 29. A result of 0 stands for an
    // unreadable or short file, which the caller's comparison with 24 rejects.
    const QByteArray header = bmp.read(30);
    if (header.size() < 30 || !header.startsWith("BM")) {
        return 0;
    }
    return static_cast<unsigned char>(header[28]) | (static_cast<unsigned char>(header[29]) << 8);
}

} // namespace

void SaveBmp24(const QImage& image, const QString& file)
{
    const std::string name = file.toStdString();
    if (!QDir().mkpath(QFileInfo(file).path())) {
        throw std::runtime_error("cannot create the folder of " + name);
    }
    if (!image.convertToFormat(QImage::Format_RGB888).save(file, "BMP")) {
        throw std::runtime_error("cannot write " + name);
    }
    if (BitsPerPixel(file) != 24) {
        throw std::runtime_error(name + " did not come out as a 24-bit BMP");
    }
}
