#include "platform/PictureDecoding.h"

#include "platform/BmpLayout.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <span>

namespace {

constexpr qint64 Megabyte = 1024 * 1024;

std::string Megabytes(qint64 bytes)
{
    return std::to_string((bytes + Megabyte - 1) / Megabyte) + " MB";
}

} // namespace

TPictureDecoding DecodePicture(const QByteArray& bytes, qint64 takenAlready)
{
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    if (std::string why = CheckBmpLayout(data); !why.empty()) {
        return {QImage(), why};
    }
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "BMP");
    // The header alone, which the layout check has read the same way.
    const QSize size = reader.size();
    const qint64 decodedBytes = qint64{size.width()} * size.height() * 4;
    if (takenAlready + decodedBytes > PictureBudget) {
        return {QImage(), "with it the game's pictures would take " +
                              Megabytes(takenAlready + decodedBytes) + ", more than the " +
                              Megabytes(PictureBudget) + " they may take together"};
    }
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        return {QImage(), reader.errorString().toStdString()};
    }
    // In place where the depth stays the same (the usual 24-bit file decodes as 32-bit
    // already); a paletted picture is widened into a picture of its own.
    decoded.convertTo(QImage::Format_RGB32);
    return {std::move(decoded), ""};
}
