#pragma once

#include "platform/Colors.h"

#include <functional>
#include <memory>
#include <string>

class TGraphic;
class QImage;
class QRegion;

enum TBrushStyle { bsSolid, bsClear };

struct TPen
{
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Size is in points at 96 dots per inch: size 20 is 27 pixels high.
struct TFont
{
    TColor Color = clBlack;
    int Size = 8;
};

// Right and bottom edges are excluded, as in every rectangle the canvas takes.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// A drawing surface: the pixels of a bitmap or of a window's client area.
// Pen, brush and font settings stay as last set. Everything is clipped to the surface,
// and nothing is antialiased, so the pixels drawn are exact and repeatable.
class TCanvas
{
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Pictures drawn over one another on a bitmap's canvas may be held until the bitmap is
    // read, so that only what the last of them changed is drawn; any other canvas draws them
    // at once.
    enum class THolding { DrawAtOnce, HoldUntilRead };

    // A canvas draws on an image owned by someone else (a bitmap or a window). The image
    // may be replaced or resized by its owner.
    explicit TCanvas(QImage* target, THolding holding = THolding::DrawAtOnce);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    int Width() const;
    int Height() const;

    // Fills with the brush colour, whatever the brush style.
    void FillRect(const TRect& rect);
    // Outline in the pen, filled with the brush unless its style is bsClear.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);

    // One pixel: Pixels(x, y) = colour; reading gives the colour there (clBlack outside).
    class PixelRef
    {
    public:
        PixelRef& operator=(TColor color);
        PixelRef(const PixelRef&) = default;
        // Copies a colour from one pixel to another: Pixels(a, b) = Pixels(c, d).
        PixelRef& operator=(const PixelRef& other) { return *this = static_cast<TColor>(other); }
        operator TColor() const;

    private:
        friend class TCanvas;
        PixelRef(TCanvas& canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
        TCanvas& canvas_;
        int x_;
        int y_;
    };
    PixelRef Pixels(int x, int y) { return PixelRef(*this, x, y); }
    TColor Pixels(int x, int y) const;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    // Text with its top-left corner at (x, y), in the font; the background is filled with the
    // brush colour unless the brush style is bsClear. The text is UTF-8.
    void TextOut(int x, int y, const std::string& text);
    // The pixel width and height that TextOut would cover.
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    // Copies the picture (a bitmap) at its own size with its top-left corner at (x, y); a
    // transparent one leaves its transparent colour undrawn. An empty picture draws nothing.
    void Draw(int x, int y, const TGraphic& graphic);

    // Called after every drawing call that may have changed pixels, with the area it may have
    // changed, cut to the surface, for the window to repaint: not always the smallest. A call
    // that cannot change any pixel, such as a picture drawn again over itself, reports nothing.
    // For the platform layer.
    void SetOnChange(std::function<void(const QRegion& changed)> onChange);

    // The image with every drawing so far on it, for the platform layer.
    const QImage& Image() const;
    // For a window's canvas, while nobody sees it (the window hidden): pictures drawn over the
    // whole of it are held until it is read, as a bitmap holds them, rather than drawn at once,
    // and a bitmap of pictures as those pictures, undrawn. Holding no more draws what is held.
    // For the platform layer.
    void HoldPictures(bool hold);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
