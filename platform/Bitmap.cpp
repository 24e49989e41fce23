#include "platform/Bitmap.h"

#include "platform/Paths.h"
#include "platform/PixelColor.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

[[noreturn]] void FailToLoad(const std::string& windowsPath, const QString& reason)
{
    throw EPictureLoadError("Cannot load picture \"" + windowsPath + "\": " + reason.toStdString());
}

// More than any file can hold: a header that claims this much is cut short whatever its size.
constexpr qint64 kLargestFile = qint64{1} << 62;

std::uint32_t LittleEndian(const QByteArray& bytes, int offset, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return value;
}

// The least size of an uncompressed BMP file with a Windows header, or 0 when the header is of
// another kind. The image reader fills in the missing rows of a file cut short with whatever
// happens to be in memory, so a short file is caught here instead.
qint64 LeastUncompressedSize(QFile& file)
{
    const QByteArray header = file.peek(34);
    if (header.size() < 34 || !header.startsWith("BM") || LittleEndian(header, 14, 4) < 40) {
        return 0;
    }
    const std::uint32_t compression = LittleEndian(header, 30, 4);
    const bool uncompressed = compression == 0 || compression == 3;
    if (!uncompressed) {
        return 0;
    }
    const qint64 width = static_cast<std::int32_t>(LittleEndian(header, 18, 4));
    const qint64 height = static_cast<std::int32_t>(LittleEndian(header, 22, 4));
    const qint64 bitsPerPixel = LittleEndian(header, 28, 2);
    const qint64 rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
    const qint64 pixelBytes = rowBytes != 0 && std::abs(height) > kLargestFile / rowBytes
                                  ? kLargestFile
                                  : rowBytes * std::abs(height);
    return std::min(LittleEndian(header, 10, 4) + pixelBytes, kLargestFile);
}

} // namespace

struct TBitmap::Impl
{
    // The size is kept apart from the image: a bitmap 400 wide and 0 high has no pixels, but
    // still remembers its width for the height set next.
    int width = 0;
    int height = 0;
    QImage image;
    // Bound to the image above, which stays the same object however the picture changes.
    TCanvas canvas{&image};
};

TBitmap::TBitmap() : impl_(std::make_unique<Impl>()) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const
{
    return impl_->width;
}

int TBitmap::Height() const
{
    return impl_->height;
}

bool TBitmap::Empty() const
{
    return Width() == 0 || Height() == 0;
}

void TBitmap::SetWidth(int width)
{
    SetSize(width, Height());
}

void TBitmap::SetHeight(int height)
{
    SetSize(Width(), height);
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height()) {
        return;
    }
    impl_->width = width;
    impl_->height = height;
    if (width == 0 || height == 0) {
        impl_->image = QImage();
        return;
    }
    QImage resized(width, height, QImage::Format_RGB32);
    if (resized.isNull()) {
        throw std::bad_alloc();
    }
    resized.fill(Qt::black);
    const QImage kept = impl_->image.convertToFormat(QImage::Format_RGB32);
    const int keptWidth = std::min(width, kept.width());
    for (int y = 0; y < std::min(height, kept.height()); ++y) {
        std::memcpy(resized.scanLine(y), kept.constScanLine(y),
                    static_cast<std::size_t>(keptWidth) * sizeof(QRgb));
    }
    impl_->image = std::move(resized);
}

void TBitmap::LoadFromFile(const std::string& windowsPath)
{
    const QString path = QString::fromStdString(NativePath(windowsPath));
    QFile file(path);
    if (!file.exists()) {
        FailToLoad(windowsPath, QStringLiteral("file not found"));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        FailToLoad(windowsPath, file.errorString());
    }
    if (file.size() < LeastUncompressedSize(file)) {
        FailToLoad(windowsPath, QStringLiteral("the file is cut short"));
    }
    // The pictures are Windows BMP files whatever their contents look like; anything else is
    // an error rather than a guess at another format.
    QImageReader reader(&file, "BMP");
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        FailToLoad(windowsPath, reader.errorString());
    }
    impl_->image = loaded.convertToFormat(QImage::Format_RGB32);
    impl_->width = impl_->image.width();
    impl_->height = impl_->image.height();
}

TColor TBitmap::TransparentColor() const
{
    if (Empty()) {
        return clBlack;
    }
    return FromPixel(impl_->image.pixel(0, Height() - 1));
}

TCanvas& TBitmap::Canvas()
{
    return impl_->canvas;
}

const TCanvas& TBitmap::Canvas() const
{
    return impl_->canvas;
}

QImage& TBitmap::Image()
{
    return impl_->image;
}

const QImage& TBitmap::Image() const
{
    return impl_->image;
}
