#include "tests/fuzz/PictureLoaderFuzz.h"

#include "platform/pictures/BmpLayout.h"
#include "platform/pictures/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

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

// Whether Qt's own picture, before any conversion, has a pixel whose palette index lies beyond
// its palette.
bool IndexBeyondPalette(const QImage& decoded)
{
    if (decoded.colorCount() == 0) {
        return false;
    }
    for (int y = 0; y < decoded.height(); ++y) {
        for (int x = 0; x < decoded.width(); ++x) {
            if (decoded.pixelIndex(x, y) >= decoded.colorCount()) {
                return true;
            }
        }
    }
    return false;
}

// The first pixel where the loader's picture and Qt's differ, or an empty string.
std::string FirstDifference(const TPicturePixels& ours, const QImage& qt)
{
    const QImage expected = qt.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ours.Height; ++y) {
        for (int x = 0; x < ours.Width; ++x) {
            if (ours.At(x, y) != expected.pixel(x, y)) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " decoded as " +
                       std::to_string(ours.At(x, y)) + ", Qt's image reader gives " +
                       std::to_string(expected.pixel(x, y));
            }
        }
    }
    return "";
}

} // namespace

TFuzzVerdict FuzzPictureLoader(std::span<const std::uint8_t> input)
{
    const QByteArray bytes(reinterpret_cast<const char*>(input.data()),
                           static_cast<qsizetype>(input.size()));
    QtMessageRecorder messages;
    const TPictureDecoding result = DecodePicture(input);
    const bool loaded = result.Failure.empty();
    if (!QtMessageRecorder::Recorded().empty()) {
        return {loaded, "the image reader printed: " + QtMessageRecorder::Recorded()};
    }
    const TPicturePixels& picture = result.Picture;
    if (!loaded && (picture.Width != 0 || !picture.Pixels.empty())) {
        return {false, "refused, yet gave a picture"};
    }
    const bool laidOut = ReadBmpLayout(input).Failure.empty();
    if (!loaded && !laidOut) {
        return {false, ""};
    }
    if (picture.Width > LargestPictureSide || picture.Height > LargestPictureSide) {
        return {true, "decoded a picture larger than the bound"};
    }
    if (loaded && (picture.Width <= 0 || picture.Height <= 0 ||
                   picture.Pixels.size() != static_cast<std::size_t>(picture.Width) *
                                                static_cast<std::size_t>(picture.Height))) {
        return {true, "decoded a picture whose pixels do not fill its size"};
    }
    if (loaded && std::any_of(picture.Pixels.begin(), picture.Pixels.end(),
                              [](std::uint32_t pixel) { return pixel >> 24 != 0xFF; })) {
        return {true, "decoded a pixel that is not opaque"};
    }

    // Qt's reader's own picture, before conversion: the size and format it decodes to.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "BMP");
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        return {loaded, "Qt's image reader refuses a file whose layout passed the checks"};
    }
    if (!loaded) {
        // After the checks, only a pixel naming a colour beyond the palette is refused.
        return {false, IndexBeyondPalette(decoded)
                           ? ""
                           : "the decoder refused a file that Qt's image reader decodes "
                             "whole: " +
                                 result.Failure};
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
    if (std::string difference = FirstDifference(picture, decoded); !difference.empty()) {
        return {true, difference};
    }
    return {true, ""};
}
