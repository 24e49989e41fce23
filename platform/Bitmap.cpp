#include "platform/Bitmap.h"

#include "platform/DataFile.h"
#include "platform/Paths.h"
#include "platform/drawing/PixelColor.h"
#include "platform/pictures/PictureDecoding.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Named by its real path, which the data folder decides, as a player finds it.
[[noreturn]] void FailToLoad(const std::string& nativePath, const std::string& reason)
{
    throw EPictureLoadError("Cannot load picture \"" + nativePath + "\": " + reason);
}

// The decoded size of every picture that bitmaps hold as loaded from their files.
qint64 picturesTaken = 0;

// The one place where a decoded picture's plain pixels become Qt's image, which the bitmaps
// and canvases still hold; nothing else of the picture files knows Qt.
QImage ImageOf(const TPicturePixels& picture)
{
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    if (image.isNull()) {
        throw std::bad_alloc();
    }
    const auto rowBytes = static_cast<std::size_t>(picture.Width) * sizeof(QRgb);
    for (int y = 0; y < picture.Height; ++y) {
        std::memcpy(image.scanLine(y),
                    picture.Pixels.data() + static_cast<std::size_t>(y) * picture.Width, rowBytes);
    }
    return image;
}

} // namespace

TBitmap::TBitmap()
    : TGraphic(canvas_), image_(std::make_unique<QImage>()),
      // Everyone reads the picture through Image(), which composes it first.
      canvas_(image_.get(), TCanvas::THolding::HoldUntilRead)
{
}

TBitmap::~TBitmap()
{
    picturesTaken -= loadedBytes_;
}

int TBitmap::Width() const
{
    return width_;
}

int TBitmap::Height() const
{
    return height_;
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
    // The pixels kept are those that every drawing so far made, held pictures included.
    canvas_.Image();
    width_ = width;
    height_ = height;
    // The loaded picture gives way to one of the size asked for.
    picturesTaken -= loadedBytes_;
    loadedBytes_ = 0;
    if (width == 0 || height == 0) {
        *image_ = QImage();
        return;
    }
    QImage resized(width, height, QImage::Format_RGB32);
    if (resized.isNull()) {
        throw std::bad_alloc();
    }
    resized.fill(Qt::black);
    const QImage kept = image_->convertToFormat(QImage::Format_RGB32);
    const int keptWidth = std::min(width, kept.width());
    for (int y = 0; y < std::min(height, kept.height()); ++y) {
        std::memcpy(resized.scanLine(y), kept.constScanLine(y),
                    static_cast<std::size_t>(keptWidth) * sizeof(QRgb));
    }
    *image_ = std::move(resized);
}

void TBitmap::LoadFromFile(const std::string& windowsPath)
{
    // A picture that fails to load leaves the bitmap as every drawing so far made it.
    canvas_.Image();
    const std::string nativePath = NativePath(windowsPath);
    TDataFile file(nativePath, LargestPictureFile, "picture");
    if (!file.IsOpen()) {
        FailToLoad(nativePath, file.Missing() ? "file not found" : file.Failure());
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    const std::int64_t read = file.ReadAll(reinterpret_cast<char*>(bytes.data()));
    if (read < 0) {
        FailToLoad(nativePath, file.Failure());
    }
    bytes.resize(static_cast<std::size_t>(read));
    const TPictureDecoding decoded = DecodePicture(bytes, picturesTaken);
    if (!decoded.Failure.empty()) {
        FailToLoad(nativePath, decoded.Failure);
    }
    QImage image = ImageOf(decoded.Picture);
    picturesTaken -= loadedBytes_;
    *image_ = std::move(image);
    width_ = image_->width();
    height_ = image_->height();
    loadedBytes_ = image_->sizeInBytes();
    picturesTaken += loadedBytes_;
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
    return canvas_;
}

const TCanvas& TBitmap::Canvas() const
{
    return canvas_;
}

QImage& TBitmap::Image()
{
    // The canvas's image is this bitmap's own, with the held pictures drawn on it.
    canvas_.Image();
    return *image_;
}

const QImage& TBitmap::Image() const
{
    return canvas_.Image();
}
