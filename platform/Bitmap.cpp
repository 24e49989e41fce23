#include "platform/Bitmap.h"

#include "platform/DataFile.h"
#include "platform/Paths.h"
#include "platform/drawing/PixelColor.h"
#include "platform/pictures/PictureDecoding.h"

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
long long picturesTaken = 0;

} // namespace

TBitmap::TBitmap() : TGraphic(canvas_), canvas_(&pixels_) {}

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
    // The pixels kept are those that every drawing so far made.
    PixelBuffer& pixels = canvas_.Rewrite();
    width_ = width;
    height_ = height;
    // The loaded picture gives way to one of the size asked for.
    picturesTaken -= loadedBytes_;
    loadedBytes_ = 0;
    PixelBuffer resized(width, height);
    const int keptWidth = std::min(width, pixels.Width());
    for (int y = 0; y < std::min(resized.Height(), pixels.Height()); ++y) {
        std::memcpy(resized.Row(y), pixels.Row(y),
                    static_cast<std::size_t>(keptWidth) * sizeof(Pixel));
    }
    pixels = std::move(resized);
}

void TBitmap::LoadFromFile(const std::string& windowsPath)
{
    // A picture that fails to load leaves the bitmap as every drawing so far made it.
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
    TPictureDecoding decoded = DecodePicture(bytes, picturesTaken);
    if (!decoded.Failure.empty()) {
        FailToLoad(nativePath, decoded.Failure);
    }
    TPicturePixels picture = std::move(decoded.Picture);
    PixelBuffer& pixels = canvas_.Rewrite();
    picturesTaken -= loadedBytes_;
    width_ = picture.Width;
    height_ = picture.Height;
    pixels = PixelBuffer(picture.Width, picture.Height, std::move(picture.Pixels));
    loadedBytes_ = static_cast<long long>(pixels.Width()) * pixels.Height() *
                   static_cast<long long>(sizeof(Pixel));
    picturesTaken += loadedBytes_;
}

TColor TBitmap::TransparentColor() const
{
    if (Empty()) {
        return clBlack;
    }
    return FromPixel(Buffer().At(0, Height() - 1));
}

TCanvas& TBitmap::Canvas()
{
    return canvas_;
}

const TCanvas& TBitmap::Canvas() const
{
    return canvas_;
}

const PixelBuffer& TBitmap::Buffer() const
{
    return canvas_.Buffer();
}
