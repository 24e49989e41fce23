#include "tests/fuzz/PictureLoaderFuzz.h"

#include "platform/pictures/BmpLayout.h"
#include "platform/pictures/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>

namespace {

// Records what Qt prints while it lives, instead of printing it: anything the image reader
// prints would reach the player's standard error.
class QtMessageRecorder
{
public:
    QtMessageRecorder() : previous_(qInstallMessageHandler(Record)) { Recorded().clear(); }
    ~QtMessageRecorder() { qInstallMessageHandler(previous_); }
    QtMessageRecorder(const QtMessageRecorder&) = delete;
    QtMessageRecorder& operator=(const QtMessageRecorder&) = delete;

    static std::string& Recorded()
    {
        static std::string messages;
        return messages;
    }

private:
    static void Record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        Recorded() += message.toStdString() + "; ";
    }
    QtMessageHandler previous_;
};

// Decodes the bytes with the image reader alone into a picture of the size and format it
// decodes to, prepared beforehand with every byte set to fill; the reader reuses such a
// picture, so a pixel that the file does not set keeps the fill.
QImage DecodeOver(const QByteArray& bytes, const QImage& decoded, int fill, bool& reused)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "BMP");
    QImage prepared(decoded.size(), decoded.format());
    std::memset(prepared.bits(), fill, static_cast<std::size_t>(prepared.sizeInBytes()));
    const uchar* before = prepared.constBits();
    reader.read(&prepared);
    reused = prepared.constBits() == before;
    return prepared;
}

// Whether two pictures of one size and format hold the same pixels, as stored: palette
// indices are compared as they are, whether or not the palette has such a colour.
bool SamePixels(const QImage& a, const QImage& b)
{
    const qsizetype bits = qsizetype{a.width()} * a.depth();
    const auto whole = static_cast<std::size_t>(bits / 8);
    const int rest = static_cast<int>(bits % 8);
    // The leftmost pixels of a 1-bit row are its high bits.
    const auto restMask = static_cast<uchar>(0xFF00 >> rest);
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        if (std::memcmp(rowA, rowB, whole) != 0 ||
            (rest != 0 && ((rowA[whole] ^ rowB[whole]) & restMask) != 0)) {
            return false;
        }
    }
    return true;
}

} // namespace

TFuzzVerdict FuzzPictureLoader(std::span<const std::uint8_t> input)
{
    const QByteArray bytes(reinterpret_cast<const char*>(input.data()),
                           static_cast<qsizetype>(input.size()));
    QtMessageRecorder messages;
    const TPictureDecoding result = DecodePicture(bytes);
    if (!QtMessageRecorder::Recorded().empty()) {
        return {!result.Picture.isNull(),
                "the image reader printed: " + QtMessageRecorder::Recorded()};
    }
    if (result.Picture.isNull()) {
        return {false, result.Failure.empty() ? "refused without saying why" : ""};
    }
    if (!result.Failure.empty()) {
        return {true, "decoded, yet gave a reason to refuse: " + result.Failure};
    }
    if (result.Picture.format() != QImage::Format_RGB32) {
        return {true, "decoded to a format other than 32-bit RGB"};
    }
    if (result.Picture.width() > LargestPictureSide ||
        result.Picture.height() > LargestPictureSide) {
        return {true, "decoded a picture larger than the bound"};
    }

    // The reader's own picture, before conversion: the size and format it decodes to.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "BMP");
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        return {true, "the reader refused on a second reading"};
    }
    bool reusedClear = false;
    bool reusedFull = false;
    const QImage overClear = DecodeOver(bytes, decoded, 0x00, reusedClear);
    const QImage overFull = DecodeOver(bytes, decoded, 0xFF, reusedFull);
    if (!reusedClear || !reusedFull) {
        return {true,
                "the reader did not decode into the prepared picture, so unset pixels cannot be "
                "told apart"};
    }
    if (!SamePixels(overClear, overFull)) {
        return {true, "accepted a picture whose file leaves some pixels unset"};
    }
    return {true, ""};
}
