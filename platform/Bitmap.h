#pragma once

#include "platform/Canvas.h"
#include "platform/Graphic.h"

#include <memory>
#include <stdexcept>
#include <string>

// Raised when a picture file is missing or unreadable, is no regular file, is not a readable
// BMP, or is refused for what it holds (a size beyond the game's bound, pixels the file leaves
// undefined, more memory than the game's pictures have left); what() names the file and why.
class EPictureLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An off-screen picture with a canvas. Created empty (0 x 0).
class TBitmap : public TGraphic
{
public:
    TBitmap();
    ~TBitmap();

    int Width() const;
    int Height() const;
    bool Empty() const;
    // Resizing keeps the pixels that remain inside and makes the new area black; no scaling.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Reads a Windows BMP file named by a Windows-style relative path and takes its size.
    // Throws EPictureLoadError naming the file by its path in the data folder; the bitmap is
    // then left as it was.
    void LoadFromFile(const std::string& windowsPath);

    // The colour that a transparent bitmap leaves undrawn: that of its bottom-left pixel.
    TColor TransparentColor() const;

    TCanvas& Canvas();
    const TCanvas& Canvas() const;

    // The pixels with every drawing so far on them, for the platform layer and for tests.
    const PixelBuffer& Buffer() const;

private:
    // The size is kept apart from the pixels: a bitmap 400 wide and 0 high has no pixels, but
    // still remembers its width for the height set next.
    int width_ = 0;
    int height_ = 0;
    // Before the canvas, which reads them as it goes.
    PixelBuffer pixels_;
    // What the pixels count towards the pictures' budget while it is a picture loaded from a
    // file.
    long long loadedBytes_ = 0;
    // Bound to the pixels above, which stay the same object however the picture changes.
    TCanvas canvas_;
};
