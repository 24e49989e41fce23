#include "platform/Bitmap.h"

#include "platform/DataFile.h"
#include "platform/Paths.h"
#include "platform/PictureDecoding.h"
#include "platform/PixelColor.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

[[noreturn]] void FailToLoad(const std::string& windowsPath, const std::string& reason)
{
    throw EPictureLoadError("Cannot load picture \"" + windowsPath + "\": " + reason);
}

// The decoded size of every picture that bitmaps hold as loaded from their files.
qint64 picturesTaken = 0;

} // namespace

struct TBitmap::Impl
{
    // The size is kept apart from the image: a bitmap 400 wide and 0 high has no pixels, but
    // still remembers its width for the height set next.
    int width = 0;
    int height = 0;
    QImage image;
    // What the image counts in picturesTaken while it is the picture loaded from a file.
    qint64 loadedBytes = 0;
    // Bound to the image above, which stays the same object however the picture changes.
    TCanvas canvas{&image};
};

TBitmap::TBitmap() : impl_(std::make_unique<Impl>())
{
    // Everyone reads the picture through Image(), which composes it first.
    impl_->canvas.HoldPicturesUntilRead();
}

TBitmap::~TBitmap()
{
    picturesTaken -= impl_->loadedBytes;
}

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
    impl_->canvas.Compose();
    impl_->width = width;
    impl_->height = height;
    // The loaded picture gives way to one of the size asked for.
    picturesTaken -= impl_->loadedBytes;
    impl_->loadedBytes = 0;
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
    // A picture that fails to load leaves the bitmap as every drawing so far made it.
    impl_->canvas.Compose();
    TDataFile file(NativePath(windowsPath), LargestPictureFile, "picture");
    if (!file.IsOpen()) {
        FailToLoad(windowsPath, file.Missing() ? "file not found" : file.Failure());
    }
    QByteArray bytes(static_cast<qsizetype>(file.Size()), Qt::Uninitialized);
    const std::int64_t read = file.ReadAll(bytes.data());
    if (read < 0) {
        FailToLoad(windowsPath, file.Failure());
    }
    bytes.truncate(static_cast<qsizetype>(read));
    TPictureDecoding decoded = DecodePicture(bytes, picturesTaken);
    if (decoded.Picture.isNull()) {
        FailToLoad(windowsPath, decoded.Failure);
    }
    picturesTaken -= impl_->loadedBytes;
    impl_->image = std::move(decoded.Picture);
    impl_->width = impl_->image.width();
    impl_->height = impl_->image.height();
    impl_->loadedBytes = impl_->image.sizeInBytes();
    picturesTaken += impl_->loadedBytes;
}

TColor TBitmap::TransparentColor() const
{
    if (Empty()) {
        return clBlack;
    }
    return FromPixel(Image().pixel(0, Height() - 1));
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
    impl_->canvas.Compose();
    return impl_->image;
}

const QImage& TBitmap::Image() const
{
    impl_->canvas.Compose();
    return impl_->image;
}
