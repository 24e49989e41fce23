#pragma once

#include "platform/drawing/DrawingTarget.h"
#include "platform/drawing/PictureLayers.h"
#include "platform/drawing/PixelSurface.h"
#include "platform/drawing/TextCache.h"
#include "platform/drawing/TileRecipes.h"

#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>

// What each kind of drawing call starts its number with.
enum class CallKind : std::uint64_t { FillBox = 1, Rectangle, Ellipse, Pixel, Line, Text, Picture };

// The number of the call that writes the one pixel (x, y) in `colour`: the kind, the place as
// one part (both coordinates in one word) and the colour. The kind's fold is the same for every
// pixel, so it is worked out once: stars and scatter number a thousand pixels a frame.
inline std::uint64_t PixelNumber(int x, int y, QRgb colour)
{
    static constexpr std::uint64_t kPixelStart =
        FoldBits(0, static_cast<std::uint64_t>(CallKind::Pixel));
    const std::uint64_t place = (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) |
                                std::uint64_t{static_cast<std::uint32_t>(y)};
    return FoldBits(FoldBits(kPixelStart, place), colour);
}

// One drawing call of a canvas with everything that decides its pixels, so that it can be drawn
// at once or held with its frame and drawn later, perhaps only within some tiles.
struct DrawingCall
{
    CallKind kind = CallKind::FillBox;
    // The call's number (CallNumber): the same call with the same settings gets the same one.
    std::uint64_t number = 0;
    // The box's or the shape's corners (the box's far ones excluded), the pixel, the line's
    // ends, or the text's top-left corner.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // The box's, the pixel's or the text's colour.
    QRgb colour = 0;
    // The outline of a shape and a line; the inside of a shape and the background of a text,
    // unless clear.
    QRgb pen = 0;
    int penWidth = 1;
    QRgb brush = 0;
    bool brushClear = false;
    std::shared_ptr<const TextMask> text;
    // While the call is held: where it would write lies within this box, and a picture's place
    // among the pictures held with it.
    QRect box;
    std::size_t heldPicture = 0;
};

// The call that writes the one pixel (x, y) in `colour`.
inline DrawingCall PixelCall(int x, int y, QRgb colour)
{
    DrawingCall call;
    call.kind = CallKind::Pixel;
    call.number = PixelNumber(x, y, colour);
    call.x1 = x;
    call.y1 = y;
    call.colour = colour;
    return call;
}

// The area a shape or a line would write on an image of this size, without writing it: a small
// shape or a filled one by its box, a large outline by its spans, so that the tiles inside it
// do not count as drawn.
QRegion ShapeArea(const DrawingCall& call, QSize size);
QRect LineArea(const DrawingCall& call, QSize size);

// Draws the call on the target and reports what it wrote; a picture's pixels come apart from the
// call.
void DrawAtOnce(const DrawingCall& call, const PictureLayer* picture, DrawingTarget& target);
// Draws the call again within the surface's clip, over pixels whose record counts it already.
void DrawAgain(const DrawingCall& call, const PictureLayer* picture, PixelSurface& surface);
