#pragma once

#include "platform/Colors.h"
#include "platform/drawing/PixelBuffer.h"
#include "platform/drawing/Rect.h"

#include <memory>
#include <string>
#include <vector>

class TGraphic;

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
//
// A canvas collects its drawing calls and carries them out once its pixels are wanted: read,
// drawn elsewhere, or shown. A hidden window and the bitmap it shows thus draw nothing, and a
// frame that begins by covering the whole canvas is carried out only where it differs from the
// last one (platform/drawing/ChangeRecord.h).
class TCanvas
{
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;

    // A canvas draws on pixels owned by someone else (a bitmap or a window), who may replace
    // or resize them through Rewrite.
    explicit TCanvas(PixelBuffer* target);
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

    // The pixels with every drawing so far on them. For the platform layer and for tests.
    const PixelBuffer& Buffer() const;
    // Where the pixels changed since the last call, as a short list of rectangles, for a window
    // to show; the whole of them the first time, and every time while the drawing shortcuts are
    // off. For the platform layer.
    std::vector<Rect> TakeChanges();
    // The pixels for their owner to replace or resize at once: all drawing so far is carried
    // out first, and the canvas takes them as wholly changed. For the platform layer.
    PixelBuffer& Rewrite();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
