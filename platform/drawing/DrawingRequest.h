#pragma once

#include "platform/drawing/PixelBuffer.h"
#include "platform/drawing/Rect.h"
#include "platform/drawing/TextCache.h"

#include <cstdint>
#include <memory>
#include <vector>

// One drawing call of a canvas, as the canvas collects it until its pixels are wanted: all it
// needs to be carried out later, and the key that tells it from any call that would write other
// pixels.
struct DrawingRequest
{
    enum class Kind { Fill, Rectangle, Ellipse, Line, Pixel, Text, Picture };
    Kind kind = Kind::Fill;
    // Fill: the box, right and bottom excluded; Rectangle and Ellipse: the corners as given;
    // Line: its ends; Pixel and Text: the point, Text's top-left corner; Picture: its top-left
    // corner.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Fill, Pixel and Text's ink: the pen; Rectangle, Ellipse and Line: the pen too.
    Pixel pen = 0;
    int penWidth = 1;
    Pixel brush = 0;
    bool brushClear = false;
    std::shared_ptr<const TextMask> text;
    // A picture's pixels, which stay as they are for as long as the request waits; with its
    // see-through colour when it has one.
    const PixelBuffer* picture = nullptr;
    bool transparent = false;
    Pixel transparentPixel = 0;
    // The same for every request that writes the same pixels over the same pixels.
    std::uint64_t key = 0;
};

// Mixes a part into a key.
inline std::uint64_t MixKey(std::uint64_t key, std::uint64_t part)
{
    key ^= part + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2);
    key *= 0xFF51AFD7ED558CCDull;
    return key ^ (key >> 33);
}

// The box that holds every pixel the request may write, within `whole`.
Rect Bounds(const DrawingRequest& request, const Rect& whole);

// Whether the request writes every pixel of `whole`, whatever was there: a fill or a picture
// with no see-through colour that covers it all.
bool CoversWhole(const DrawingRequest& request, const Rect& whole);

// The boxes around a line's pixels, a band of rows at a time: the box around a long slanting
// line, as the aim's, would hold a great deal more than the line.
std::vector<Rect> LineFootprint(const DrawingRequest& request, const Rect& bounds);

// Calls visit with boxes that between them hold every pixel the request may write, within
// `whole`: its bounds, but the four sides alone of a large hollow rectangle, as the arena's
// border, whose inside the request leaves as it is, and a line by bands of rows.
template <typename Visit>
void ForEachFootprint(const DrawingRequest& request, const Rect& whole, Visit&& visit)
{
    const Rect bounds = Bounds(request, whole);
    if (request.kind == DrawingRequest::Kind::Line) {
        for (const Rect& box : LineFootprint(request, bounds)) {
            visit(box);
        }
        return;
    }
    constexpr int kLargeOutline = 64;
    if (request.kind != DrawingRequest::Kind::Rectangle || !request.brushClear ||
        bounds.Width() <= kLargeOutline || bounds.Height() <= kLargeOutline) {
        if (!bounds.Empty()) {
            visit(bounds);
        }
        return;
    }
    // The pen reaches no further than its width, and a pixel, inside the corners.
    const int reach = std::max(request.penWidth, 1) + 1;
    const int left = std::min(request.x1, request.x2);
    const int top = std::min(request.y1, request.y2);
    const int right = std::max(request.x1, request.x2);
    const int bottom = std::max(request.y1, request.y2);
    for (const Rect side : {Rect{bounds.left, bounds.top, bounds.right, top + reach},
                            Rect{bounds.left, bottom - reach, bounds.right, bounds.bottom},
                            Rect{bounds.left, top + reach, left + reach, bottom - reach},
                            Rect{right - reach, top + reach, bounds.right, bottom - reach}}) {
        const Rect cut = Intersection(side, bounds);
        if (!cut.Empty()) {
            visit(cut);
        }
    }
}

// Carries the request out on the pixels within `clip` alone (a box within the buffer).
void Paint(const DrawingRequest& request, PixelBuffer& pixels, const Rect& clip);
