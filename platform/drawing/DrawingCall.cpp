/*
 * Turns a drawing call into pixels, and works out beforehand which area a shape or a line would
 * take. A call is drawn at once on a target, which is then told the area written and the call's
 * number, or again on a surface whose clip holds it to some tiles, with nothing reported. Both
 * ways go through the same helpers, so a held call is laid out as it would have been at once. Sums
 * of coordinates are made in 64 bits, so corners near the ends of int do not overflow.
 */
#include "platform/drawing/DrawingCall.h"

#include "platform/drawing/LineRaster.h"
#include "platform/drawing/ShapeCover.h"
#include "platform/drawing/ShapeSpans.h"

#include <algorithm>

namespace {

// Rectangle and Ellipse share one way of laying out the pen and the brush. Returns the area
// written.
QRegion DrawShape(PixelSurface surface, const DrawingCall& call)
{
    const ShapeKind kind =
        call.kind == CallKind::Rectangle ? ShapeKind::Rectangle : ShapeKind::Ellipse;
    const std::int64_t left = std::min(call.x1, call.x2);
    const std::int64_t top = std::min(call.y1, call.y2);
    const std::int64_t width = std::int64_t{std::max(call.x1, call.x2)} - left;
    const std::int64_t height = std::int64_t{std::max(call.y1, call.y2)} - top;
    // Corners on one column or one row make no shape, not even an outline: a rectangle from (5, 5)
    // to (5, 20) writes nothing.
    if (width == 0 || height == 0) {
        return {};
    }
    const ShapeSpans spans(kind, width, height, call.penWidth);
    // The spans count their rows and columns from Lead() pixels above and left of the corner: with
    // left 10 and a lead of 1, span column 0 is image column 9.
    const std::int64_t outerLeft = left - spans.Lead();
    const std::int64_t outerTop = top - spans.Lead();

    ShapeCover cover;
    // Rows off the surface are not laid out: with outerTop -5 the loop starts at row 5, and with
    // outerTop 90 on a surface 100 high it ends before row 10.
    const std::int64_t firstRow = std::max<std::int64_t>(0, -outerTop);
    const std::int64_t endRow = std::min<std::int64_t>(spans.Rows(), surface.Height() - outerTop);
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const ShapeRow span = spans.Row(row);
        RowCover written;
        written.y = outerTop + row;
        if (span.outerFirst > span.outerLast) {
            continue;
        }
        const std::int64_t outerFirst = outerLeft + span.outerFirst;
        const std::int64_t outerLast = outerLeft + span.outerLast;
        if (span.innerFirst > span.innerLast) {
            surface.FillSpan(written.y, outerFirst, outerLast, call.pen);
            written.Add(outerFirst, outerLast, surface.Width());
            cover.AddRow(written);
            continue;
        }
        const std::int64_t innerFirst = outerLeft + span.innerFirst;
        const std::int64_t innerLast = outerLeft + span.innerLast;
        // With outer columns 2 to 9 and inner ones 4 to 7, the pen takes 2 to 3 and 8 to 9.
        surface.FillSpan(written.y, outerFirst, innerFirst - 1, call.pen);
        surface.FillSpan(written.y, innerLast + 1, outerLast, call.pen);
        if (!call.brushClear) {
            surface.FillSpan(written.y, innerFirst, innerLast, call.brush);
            written.Add(outerFirst, outerLast, surface.Width());
        } else {
            // The inside keeps its old pixels, so it must stay out of the returned area: the row
            // counts as two pieces instead of one.
            written.Add(outerFirst, innerFirst - 1, surface.Width());
            written.Add(innerLast + 1, outerLast, surface.Width());
        }
        cover.AddRow(written);
    }
    return cover.Region();
}

// A line's pixels, laid out row by row on the surface's rows alone.
void DrawLine(PixelSurface& surface, const DrawingCall& call)
{
    const LineRaster raster(call.x1, call.y1, call.x2, call.y2, call.penWidth);
    const std::int64_t first = std::max<std::int64_t>(raster.Top(), 0);
    // Both ends are included, hence the height less one; a line wholly off the surface leaves last
    // below first, and the loop does not run.
    const std::int64_t last = std::min<std::int64_t>(raster.Bottom(), surface.Height() - 1);
    for (std::int64_t y = first; y <= last; ++y) {
        const LineSpan span = raster.Row(y);
        surface.FillSpan(y, span.first, span.last, call.pen);
    }
}

// A text's pixels: its box in the brush's colour unless the brush is clear, then the ink.
void InkText(PixelSurface& surface, const DrawingCall& call)
{
    const TextMask& mask = *call.text;
    if (!call.brushClear) {
        surface.FillBox(call.x1, call.y1, std::int64_t{call.x1} + mask.width,
                        std::int64_t{call.y1} + mask.height, call.brush);
    }
    for (const TextRun& run : mask.runs) {
        const std::int64_t first = std::int64_t{call.x1} + run.first;
        surface.FillSpan(std::int64_t{call.y1} + run.row, first, first + run.length - 1,
                         call.colour);
    }
}

} // namespace

QRegion ShapeArea(const DrawingCall& call, QSize size)
{
    constexpr int kLargeOutline = 64;
    const std::int64_t reach = std::max(call.penWidth, 1);
    const QRect box =
        Cut(std::min(call.x1, call.x2) - reach, std::min(call.y1, call.y2) - reach,
            std::int64_t{std::max(call.x1, call.x2)} + reach + 1,
            std::int64_t{std::max(call.y1, call.y2)} + reach + 1, size.width(), size.height());
    // The size is measured after the cut, so a huge outline with 64 columns or fewer on the image
    // is taken by its box too.
    if (!call.brushClear || box.width() <= kLargeOutline || box.height() <= kLargeOutline) {
        return box;
    }
    if (call.kind == CallKind::Rectangle) {
        // The pen reaches no further than its width inside the box: the rest of it is left as
        // it is, most of the view inside the arena's border.
        const QRect inner =
            Cut(std::int64_t{std::min(call.x1, call.x2)} + reach,
                std::int64_t{std::min(call.y1, call.y2)} + reach,
                std::int64_t{std::max(call.x1, call.x2)} - reach,
                std::int64_t{std::max(call.y1, call.y2)} - reach, size.width(), size.height());
        // Corners at 10 and 210 with a pen of 3 leave out the columns from 13 up to 207. Where the
        // pen's two sides meet there is no inside, and the box stands whole.
        return inner.isEmpty() ? QRegion(box) : QRegion(box).subtracted(inner);
    }
    // Worked out on a surface without pixels, within no tile: nothing is written.
    const TileClip noTiles(size);
    // The pixel pointer is null, so the clip has to be set before DrawShape runs. The area still
    // comes out right because DrawShape gathers it from the spans, not from what the surface
    // wrote.
    PixelSurface dry(nullptr, 0, size.width(), size.height());
    dry.ClipTo(&noTiles);
    return DrawShape(dry, call);
}

QRect LineArea(const DrawingCall& call, QSize size)
{
    // The pen reaches half its width beyond each end; a pixel more for rounding.
    const std::int64_t reach = std::max(call.penWidth, 1) + 1;
    return Cut(std::min(call.x1, call.x2) - reach, std::min(call.y1, call.y2) - reach,
               std::int64_t{std::max(call.x1, call.x2)} + reach + 1,
               std::int64_t{std::max(call.y1, call.y2)} + reach + 1, size.width(), size.height());
}

// `picture` is read for a picture alone and may be null for the other kinds; a text needs
// call.text set. Written() is asked after the drawing, when the surface has its area.
void DrawAtOnce(const DrawingCall& call, const PictureLayer* picture, DrawingTarget& target)
{
    switch (call.kind) {
    case CallKind::FillBox: {
        PixelSurface surface = target.Writable();
        surface.FillBox(call.x1, call.y1, call.x2, call.y2, call.colour);
        target.Drew(surface.Written(), call.number);
        return;
    }
    case CallKind::Rectangle:
    case CallKind::Ellipse:
        target.Drew(DrawShape(target.Writable(), call), call.number);
        return;
    case CallKind::Pixel: {
        PixelSurface surface = target.Writable();
        if (surface.WritePixel(call.x1, call.y1, call.colour)) {
            surface.Wrote(call.x1, call.y1, call.x1, call.y1);
        }
        target.Drew(surface.Written(), call.number);
        return;
    }
    case CallKind::Line: {
        PixelSurface surface = target.Writable();
        DrawLine(surface, call);
        target.Drew(surface.Written(), call.number);
        return;
    }
    case CallKind::Text: {
        PixelSurface surface = target.Writable();
        InkText(surface, call);
        target.Drew(surface.Written(), call.number);
        return;
    }
    case CallKind::Picture: {
        PixelSurface surface = target.Writable();
        DrawPicture(surface, *picture, picture->area);
        target.Drew(surface.Written(), call.number);
        return;
    }
    }
}

void DrawAgain(const DrawingCall& call, const PictureLayer* picture, PixelSurface& surface)
{
    // The surface must carry a clip and the call its box. The box has to hold every pixel the call
    // would write, since a call whose box misses the clip is skipped whole.
    const TileClip& clip = *surface.Clip();
    if (!clip.Meets(call.box)) {
        return;
    }
    switch (call.kind) {
    case CallKind::FillBox:
        surface.FillBox(call.x1, call.y1, call.x2, call.y2, call.colour);
        return;
    case CallKind::Rectangle:
    case CallKind::Ellipse:
        DrawShape(surface, call);
        return;
    case CallKind::Pixel:
        surface.WritePixel(call.x1, call.y1, call.colour);
        return;
    case CallKind::Line:
        DrawLine(surface, call);
        return;
    case CallKind::Text:
        InkText(surface, call);
        return;
    case CallKind::Picture:
        DrawPicture(surface, *picture, picture->area);
        return;
    }
}
