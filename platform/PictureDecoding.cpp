#include "platform/PictureDecoding.h"

#include "platform/BmpLayout.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <span>

TPictureDecoding DecodePicture(const QByteArray& bytes)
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
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        return {QImage(), reader.errorString().toStdString()};
    }
    return {decoded.convertToFormat(QImage::Format_RGB32), ""};
}
