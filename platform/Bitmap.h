#pragma once

#include "platform/Canvas.h"

#include <memory>
#include <stdexcept>
#include <string>

class QImage;

// Raised when a picture file is missing or unreadable, is no regular file, is not a readable
// BMP, or is refused for what it holds (a size beyond the game's bound, pixels the file leaves
// undefined, more memory than the game's pictures have left); what() names the file and why.
class EPictureLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An off-screen picture with a canvas. Created empty (0 x 0).
class TBitmap
{
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    bool Empty() const;
    // Resizing keeps the pixels that remain inside and makes the new area black; no scaling.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Reads a Windows BMP file named by a Windows-style relative path and takes its size.
    // Throws EPictureLoadError naming the file; the bitmap is then left as it was.
    void LoadFromFile(const std::string& windowsPath);

    // When true, drawing this bitmap skips every pixel of the colour of its bottom-left pixel.
    bool Transparent = false;
    TColor TransparentColor() const;

    TCanvas& Canvas();
    const TCanvas& Canvas() const;

    // The platform's own image with every drawing so far on it, for the platform layer and for
    // tests.
    QImage& Image();
    const QImage& Image() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
