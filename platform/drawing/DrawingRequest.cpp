/*
 * Paints one request into a pixel buffer within a clip, and tells beforehand which pixels a
 * request can reach and whether it replaces all of them. Paint cuts the clip to the buffer and
 * hands both to the painter of the request's kind. Shapes, lines, texts and fills go down to spans
 * that are cut one by one, so their painters may pass columns far outside; a picture is cut once
 * and copied row by row. Places are reckoned in 64 bits and return to int after the cut.
 */
#include "platform/drawing/DrawingRequest.h"

#include "platform/drawing/LineRaster.h"
#include "platform/drawing/ShapeSpans.h"

#include <algorithm>
#include <cstring>

namespace {

// Masks off a pixel's top byte, so that 0xFF102030 compares as 0x00102030.
constexpr Pixel kColourBits = 0x00FFFFFFu;

// The box from (left, top) to (right, bottom), both excluded, cut to `within`.
Rect Cut(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
         const Rect& within)
{
    left = std::max<std::int64_t>(left, within.left);
    top = std::max<std::int64_t>(top, within.top);
    right = std::min<std::int64_t>(right, within.right);
    bottom = std::min<std::int64_t>(bottom, within.bottom);
    // Edges that have crossed, as when the box lies wholly beside `within`, give a default Rect.
    // Past this test all four edges lie between those of `within`, so the casts to int lose
    // nothing.
    if (left >= right || top >= bottom) {
        return {};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom)};
}

// The pixels within a clip, written a span at a time.
class ClippedPixels
{
public:
    // The buffer is held by reference and must outlive this object. The clip must already lie
    // within the buffer, because FillSpan checks against the clip alone.
    ClippedPixels(PixelBuffer& pixels, const Rect& clip) : pixels_(pixels), clip_(clip) {}

    // Columns first..last of row y, both included.
    void FillSpan(std::int64_t y, std::int64_t first, std::int64_t last, Pixel pixel)
    {
        if (y < clip_.top || y >= clip_.bottom) {
            return;
        }
        first = std::max<std::int64_t>(first, clip_.left);
        last = std::min<std::int64_t>(last, clip_.right - 1);
        if (first > last) {
            return;
        }
        Pixel* row = pixels_.Row(static_cast<int>(y));
        // std::fill stops before its end, hence the one added: under a clip from 0 to 100, a span
        // of -5 to 200 becomes 0 to 99 and fills up to row + 100.
        std::fill(row + first, row + last + 1, pixel);
    }
    void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 Pixel pixel)
    {
        const Rect box = Cut(left, top, right, bottom, clip_);
        for (int y = box.top; y < box.bottom; ++y) {
            FillSpan(y, box.left, box.right - 1, pixel);
        }
    }
    const Rect& Clip() const { return clip_; }
    // Writes made through this are not clipped; PaintPicture cuts its area to Clip() first.
    PixelBuffer& Pixels() { return pixels_; }

private:
    PixelBuffer& pixels_;
    Rect clip_;
};

// Rectangle and Ellipse share one way of laying out the pen and the brush.
void PaintShape(const DrawingRequest& request, ClippedPixels& to)
{
    const ShapeKind kind =
        request.kind == DrawingRequest::Kind::Rectangle ? ShapeKind::Rectangle : ShapeKind::Ellipse;
    const std::int64_t left = std::min(request.x1, request.x2);
    const std::int64_t top = std::min(request.y1, request.y2);
    const std::int64_t width = std::int64_t{std::max(request.x1, request.x2)} - left;
    const std::int64_t height = std::int64_t{std::max(request.y1, request.y2)} - top;
    if (width == 0 || height == 0) {
        return;
    }
    const ShapeSpans spans(kind, width, height, request.penWidth);
    const std::int64_t outerLeft = left - spans.Lead();
    const std::int64_t outerTop = top - spans.Lead();
    // With the clip's top at 40 and outerTop 30, the first row laid out is 10; a shape that starts
    // below the clip's top begins at its own row 0.
    const std::int64_t firstRow = std::max<std::int64_t>(0, to.Clip().top - outerTop);
    const std::int64_t endRow = std::min<std::int64_t>(spans.Rows(), to.Clip().bottom - outerTop);
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const ShapeRow span = spans.Row(row);
        const std::int64_t y = outerTop + row;
        if (span.outerFirst > span.outerLast) {
            continue;
        }
        const std::int64_t outerFirst = outerLeft + span.outerFirst;
        const std::int64_t outerLast = outerLeft + span.outerLast;
        if (span.innerFirst > span.innerLast) {
            to.FillSpan(y, outerFirst, outerLast, request.pen);
            continue;
        }
        const std::int64_t innerFirst = outerLeft + span.innerFirst;
        const std::int64_t innerLast = outerLeft + span.innerLast;
        to.FillSpan(y, outerFirst, innerFirst - 1, request.pen);
        to.FillSpan(y, innerLast + 1, outerLast, request.pen);
        // With a clear brush the pixels inside the outline stay as they were.
        if (!request.brushClear) {
            to.FillSpan(y, innerFirst, innerLast, request.brush);
        }
    }
}

void PaintLine(const DrawingRequest& request, ClippedPixels& to)
{
    const LineRaster raster(request.x1, request.y1, request.x2, request.y2, request.penWidth);
    const std::int64_t first = std::max<std::int64_t>(raster.Top(), to.Clip().top);
    // The raster's bottom row is included and the clip's is not, hence the one taken off.
    const std::int64_t last = std::min<std::int64_t>(raster.Bottom(), to.Clip().bottom - 1);
    for (std::int64_t y = first; y <= last; ++y) {
        const LineSpan span = raster.Row(y);
        to.FillSpan(y, span.first, span.last, request.pen);
    }
}

// A text's box in the brush's colour unless the brush is clear, then the ink.
void PaintText(const DrawingRequest& request, ClippedPixels& to)
{
    const TextMask& mask = *request.text;
    if (!request.brushClear) {
        to.FillBox(request.x1, request.y1, std::int64_t{request.x1} + mask.width,
                   std::int64_t{request.y1} + mask.height, request.brush);
    }
    for (const TextRun& run : mask.runs) {
        const std::int64_t first = std::int64_t{request.x1} + run.first;
        // The ink goes over the background, so it has to come second. With x1 10, a run from 3 of
        // length 4 inks columns 13 to 16.
        to.FillSpan(std::int64_t{request.y1} + run.row, first, first + run.length - 1, request.pen);
    }
}

void PaintPicture(const DrawingRequest& request, ClippedPixels& to)
{
    const PixelBuffer& picture = *request.picture;
    const Rect area = Cut(request.x1, request.y1, std::int64_t{request.x1} + picture.Width(),
                          std::int64_t{request.y1} + picture.Height(), to.Clip());
    const auto count = static_cast<std::size_t>(area.Width());
    for (int y = area.top; y < area.bottom; ++y) {
        // Skips what the cut took off the picture's top and left: with x1 -5 and the clip starting
        // at 0, copying starts at the picture's column 5. The differences stay within the
        // picture's size, since the area lies inside it.
        const Pixel* from = picture.Row(y - request.y1) + (area.left - request.x1);
        Pixel* row = to.Pixels().Row(y) + area.left;
        if (!request.transparent) {
            std::memmove(row, from, count * sizeof(Pixel));
            continue;
        }
        // The mask is put on the picture's pixel but not on this one, so its top byte must be zero
        // or nothing would match. A pixel that is copied keeps its own top byte.
        const Pixel see = request.transparentPixel;
        // A choice rather than a branch, so that the loop runs several pixels at a time.
        for (std::size_t i = 0; i < count; ++i) {
            const Pixel pixel = from[i];
            row[i] = (pixel & kColourBits) == see ? row[i] : pixel;
        }
    }
}

} // namespace

// For shapes and lines this is a bound with a margin for the pen, not the exact pixels; a fill's
// or an opaque picture's box is exact, which CoversWhole relies on. A fill's corners are not put
// in order, just as in painting.
Rect Bounds(const DrawingRequest& request, const Rect& whole)
{
    using Kind = DrawingRequest::Kind;
    const std::int64_t x1 = request.x1;
    const std::int64_t y1 = request.y1;
    switch (request.kind) {
    case Kind::Fill:
        return Cut(x1, y1, request.x2, request.y2, whole);
    case Kind::Rectangle:
    case Kind::Ellipse: {
        const std::int64_t reach = std::max(request.penWidth, 1);
        return Cut(std::min(x1, std::int64_t{request.x2}) - reach,
                   std::min(y1, std::int64_t{request.y2}) - reach,
                   std::max(x1, std::int64_t{request.x2}) + reach + 1,
                   std::max(y1, std::int64_t{request.y2}) + reach + 1, whole);
    }
    case Kind::Line: {
        // The pen reaches half its width beyond each end; a pixel more for rounding.
        const std::int64_t reach = std::max(request.penWidth, 1) + 1;
        return Cut(std::min(x1, std::int64_t{request.x2}) - reach,
                   std::min(y1, std::int64_t{request.y2}) - reach,
                   std::max(x1, std::int64_t{request.x2}) + reach + 1,
                   std::max(y1, std::int64_t{request.y2}) + reach + 1, whole);
    }
    case Kind::Pixel:
        return Cut(x1, y1, x1 + 1, y1 + 1, whole);
    case Kind::Text:
        return Cut(x1, y1, x1 + request.text->width, y1 + request.text->height, whole);
    case Kind::Picture:
        return Cut(x1, y1, x1 + request.picture->Width(), y1 + request.picture->Height(), whole);
    }
    return {};
}

// Follows a line with one box for each band of rows, so that a long diagonal does not claim its
// whole bounding box. Bounds 40 rows high make bands of 16, 16 and 8 rows; a band without pixels
// in the bounds adds no box.
std::vector<Rect> LineFootprint(const DrawingRequest& request, const Rect& bounds)
{
    constexpr int kBandRows = 16;
    std::vector<Rect> boxes;
    if (bounds.Empty()) {
        return boxes;
    }
    const LineRaster raster(request.x1, request.y1, request.x2, request.y2, request.penWidth);
    for (int top = bounds.top; top < bounds.bottom; top += kBandRows) {
        Rect band;
        for (int y = top; y < std::min(top + kBandRows, bounds.bottom); ++y) {
            const LineSpan span = raster.Row(y);
            band = Bounding(band, Cut(span.first, y, span.last + 1, y + 1, bounds));
        }
        if (!band.Empty()) {
            boxes.push_back(band);
        }
    }
    return boxes;
}

bool CoversWhole(const DrawingRequest& request, const Rect& whole)
{
    // Without this test, the empty bounds of an empty whole could compare equal to it and pass for
    // full cover.
    if (whole.Empty()) {
        return false;
    }
    if (request.kind == DrawingRequest::Kind::Fill) {
        return Bounds(request, whole) == whole;
    }
    // A transparent picture may let old pixels show, so it does not count whatever its size. Other
    // kinds answer false even where they would happen to fill everything.
    return request.kind == DrawingRequest::Kind::Picture && !request.transparent &&
           Bounds(request, whole) == whole;
}

void Paint(const DrawingRequest& request, PixelBuffer& pixels, const Rect& clip)
{
    ClippedPixels to(pixels, Intersection(clip, pixels.Whole()));
    if (to.Clip().Empty()) {
        return;
    }
    using Kind = DrawingRequest::Kind;
    switch (request.kind) {
    case Kind::Fill:
        // The pen holds the colour for a fill, a single pixel and a text's ink as well as for
        // outlines and lines.
        to.FillBox(request.x1, request.y1, request.x2, request.y2, request.pen);
        return;
    case Kind::Rectangle:
    case Kind::Ellipse:
        PaintShape(request, to);
        return;
    case Kind::Line:
        PaintLine(request, to);
        return;
    case Kind::Pixel:
        to.FillSpan(request.y1, request.x1, request.x1, request.pen);
        return;
    case Kind::Text:
        PaintText(request, to);
        return;
    case Kind::Picture:
        PaintPicture(request, to);
        return;
    }
}
