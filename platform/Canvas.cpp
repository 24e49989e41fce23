#include "platform/Canvas.h"

#include "platform/DrawingShortcuts.h"
#include "platform/Graphic.h"
#include "platform/drawing/DrawingTarget.h"
#include "platform/drawing/InkedTexts.h"
#include "platform/drawing/PictureLayers.h"
#include "platform/drawing/PixelColor.h"
#include "platform/drawing/ShapeCover.h"
#include "platform/drawing/ShapeSpans.h"
#include "platform/drawing/TextCache.h"
#include "platform/drawing/TileClip.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What each kind of drawing call starts its number with, and a number or colour as a part of it.
enum class CallKind : std::uint64_t { FillBox = 1, Rectangle, Ellipse, Pixel, Line, Text, Picture };

std::uint64_t Part(std::int64_t value)
{
    return static_cast<std::uint64_t>(value);
}
std::uint64_t Part(CallKind kind)
{
    return static_cast<std::uint64_t>(kind);
}

std::uint64_t ShapeCall(CallKind kind, int x1, int y1, int x2, int y2, const TPen& pen,
                        const TBrush& brush)
{
    return CallNumber({Part(kind), Part(x1), Part(y1), Part(x2), Part(y2), ToPixel(pen.Color),
                       Part(pen.Width), ToPixel(brush.Color), Part(brush.Style)});
}

QRect CutTo(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
            const QImage& image)
{
    return Cut(left, top, right, bottom, image.width(), image.height());
}

// Rectangle and Ellipse share one way of laying out the pen and the brush. Returns the area
// written.
QRegion DrawShape(PixelSurface surface, ShapeKind kind, int x1, int y1, int x2, int y2,
                  const TPen& pen, const TBrush& brush)
{
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t width = std::int64_t{std::max(x1, x2)} - left;
    const std::int64_t height = std::int64_t{std::max(y1, y2)} - top;
    if (width == 0 || height == 0) {
        return {};
    }
    const ShapeSpans spans(kind, width, height, pen.Width);
    const std::int64_t outerLeft = left - spans.Lead();
    const std::int64_t outerTop = top - spans.Lead();
    const QRgb penPixel = ToPixel(pen.Color);
    const QRgb brushPixel = ToPixel(brush.Color);
    const bool filled = brush.Style != bsClear;

    ShapeCover cover;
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
            surface.FillSpan(written.y, outerFirst, outerLast, penPixel);
            written.Add(outerFirst, outerLast, surface.Width());
            cover.AddRow(written);
            continue;
        }
        const std::int64_t innerFirst = outerLeft + span.innerFirst;
        const std::int64_t innerLast = outerLeft + span.innerLast;
        surface.FillSpan(written.y, outerFirst, innerFirst - 1, penPixel);
        surface.FillSpan(written.y, innerLast + 1, outerLast, penPixel);
        if (filled) {
            surface.FillSpan(written.y, innerFirst, innerLast, brushPixel);
            written.Add(outerFirst, outerLast, surface.Width());
        } else {
            written.Add(outerFirst, innerFirst - 1, surface.Width());
            written.Add(innerLast + 1, outerLast, surface.Width());
        }
        cover.AddRow(written);
    }
    return cover.Region();
}

QRect LineArea(int x1, int y1, int x2, int y2, const TPen& pen, const QImage& image)
{
    // The round caps reach half the pen's width beyond each end; a pixel more for rounding.
    const std::int64_t reach = std::max(pen.Width, 1) + 1;
    return CutTo(std::min(x1, x2) - reach, std::min(y1, y2) - reach,
                 std::int64_t{std::max(x1, x2)} + reach + 1,
                 std::int64_t{std::max(y1, y2)} + reach + 1, image);
}

void PaintLine(QImage& image, int x1, int y1, int x2, int y2, const TPen& pen, const QRegion* clip)
{
    if (image.isNull()) {
        return;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (clip != nullptr) {
        painter.setClipRegion(*clip);
    }
    painter.setPen(QPen(QColor(ToPixel(pen.Color)), std::max(pen.Width, 1), Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(x1, y1, x2, y2);
}

// Text's pixels: its box in the background colour unless only the ink is written, then the ink.
void InkText(PixelSurface& surface, const TextMask& mask, int x, int y, QRgb ink, bool inkOnly,
             QRgb background)
{
    if (!inkOnly) {
        surface.FillBox(x, y, std::int64_t{x} + mask.width, std::int64_t{y} + mask.height,
                        background);
    }
    for (const TextRun& run : mask.runs) {
        const std::int64_t first = std::int64_t{x} + run.first;
        surface.FillSpan(std::int64_t{y} + run.row, first, first + run.length - 1, ink);
    }
}

// A drawing call of a frame held until the canvas is read, with all it takes to draw it then.
struct HeldCall
{
    CallKind kind = CallKind::FillBox;
    std::uint64_t number = 0;
    // The box's or shape's corners, the pixel, the line's ends, or the text's corner.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    TPen pen;
    TBrush brush;
    QRgb ink = 0;
    std::shared_ptr<const TextMask> text;
    // A picture's place among the held pictures, kept apart: most calls are single pixels.
    std::size_t picture = 0;
    // What the call would write lies within this box.
    QRect box;
};

} // namespace

struct TCanvas::Impl
{
    Impl(QImage* image, THolding holding)
        : target(image), layers(holding == THolding::HoldUntilRead),
          holdsFrames(holding == THolding::HoldUntilRead)
    {
    }

    DrawingTarget target;
    PictureLayers layers;
    InkedTexts inked;
    int penX = 0;
    int penY = 0;

    // A bitmap holds a frame (a fill of the whole of it and the calls after it) until it is
    // read, and then draws it only in the tiles where its calls differ from the last frame's:
    // the game clears its frame and draws it whole every tick, and most of it is as it was.
    const bool holdsFrames;
    // After a held frame that had to be drawn whole (most of it changed: a crowded arena), the
    // next few are drawn at once, without the cost of holding them.
    static constexpr int kFramesAtOnceAfterWhole = 7;
    int framesAtOnce = 0;
    bool holdingFrame = false;
    QRgb heldColour = 0;
    std::vector<HeldCall> heldCalls;
    std::vector<PictureLayer> heldPictures;
    // No tile at all, for working out what a shape would write without writing it.
    TileClip noTiles;

    // Notices a change that the image's owner made another way.
    void Sync()
    {
        if (target.Sync()) {
            layers.Forget();
        }
    }

    void Compose()
    {
        DrawHeldFrame();
        target.Changed(layers.Compose(target));
    }

    // Before anything but a picture is drawn.
    void StartDrawing()
    {
        if (layers.Holding()) {
            Compose();
        }
        Sync();
        layers.Forget();
    }

    // The number of the pixels as they are, for a canvas that copies them.
    std::uint64_t Look()
    {
        Compose();
        Sync();
        return target.Look();
    }

    // Whether a fill of the whole image starts a frame to hold.
    bool HoldsFrameFrom()
    {
        if (framesAtOnce > 0) {
            --framesAtOnce;
            return false;
        }
        return holdsFrames && DrawingShortcuts() && TileClip::Fits(target.Rect().size());
    }

    void HoldFrame(QRgb colour)
    {
        // A frame held and never read is hidden under this one.
        heldCalls.clear();
        heldPictures.clear();
        holdingFrame = true;
        heldColour = colour;
        target.HoldFrame(colour);
    }

    // Holds a call of the held frame that would write within the area.
    void Hold(HeldCall call, const QRect& area)
    {
        target.Held(area, call.number);
        call.box = area;
        heldCalls.push_back(std::move(call));
    }
    void Hold(HeldCall call, const QRegion& area)
    {
        target.Held(area, call.number);
        call.box = area.boundingRect();
        heldCalls.push_back(std::move(call));
    }

    // What a shape would write, for holding it: a small shape or a filled one by its box, a
    // large outline by its spans, so that the tiles inside it are not counted as drawn.
    QRegion ShapeArea(ShapeKind kind, int x1, int y1, int x2, int y2, const TPen& pen,
                      const TBrush& brush)
    {
        constexpr int kLargeOutline = 64;
        const std::int64_t reach = std::max(pen.Width, 1);
        const QRect box = CutTo(std::min(x1, x2) - reach, std::min(y1, y2) - reach,
                                std::int64_t{std::max(x1, x2)} + reach + 1,
                                std::int64_t{std::max(y1, y2)} + reach + 1, target.Image());
        if (brush.Style != bsClear || box.width() <= kLargeOutline ||
            box.height() <= kLargeOutline) {
            return box;
        }
        return DrawShape(DrySurface(), kind, x1, y1, x2, y2, pen, brush);
    }

    // A surface on which a shape's spans are worked out and nothing is written.
    PixelSurface DrySurface()
    {
        const QSize size = target.Rect().size();
        if (noTiles.Size() != size) {
            noTiles = TileClip(size);
        }
        PixelSurface surface(nullptr, 0, size.width(), size.height(), nullptr);
        surface.ClipTo(&noTiles);
        return surface;
    }

    void DrawHeldFrame();
    void DrawNow(const HeldCall& call);
    void DrawAgain(const HeldCall& call, PixelSurface& surface);
};

void TCanvas::Impl::DrawHeldFrame()
{
    if (!holdingFrame) {
        return;
    }
    holdingFrame = false;
    std::optional<PixelSurface> surface = target.RedrawHeld();
    if (!surface) {
        framesAtOnce = kFramesAtOnceAfterWhole;
        target.FillWhole(heldColour);
        for (const HeldCall& call : heldCalls) {
            DrawNow(call);
        }
    } else {
        // A surface without a clip: no tile differs, and nothing is drawn.
        if (surface->Clip() != nullptr) {
            for (const HeldCall& call : heldCalls) {
                DrawAgain(call, *surface);
            }
        }
        target.RedrewHeld();
    }
    heldCalls.clear();
    heldPictures.clear();
}

// A held call drawn as a call drawn at once, reported as such.
void TCanvas::Impl::DrawNow(const HeldCall& call)
{
    switch (call.kind) {
    case CallKind::FillBox: {
        PixelSurface surface = target.Writable();
        surface.FillBox(call.x1, call.y1, call.x2, call.y2, call.ink);
        target.Drew(surface.Written(), call.number);
        return;
    }
    case CallKind::Rectangle:
    case CallKind::Ellipse:
        target.Drew(
            DrawShape(target.Writable(),
                      call.kind == CallKind::Rectangle ? ShapeKind::Rectangle : ShapeKind::Ellipse,
                      call.x1, call.y1, call.x2, call.y2, call.pen, call.brush),
            call.number);
        return;
    case CallKind::Pixel: {
        PixelSurface surface = target.Writable();
        if (surface.Writes(call.x1, call.y1)) {
            surface.Row(call.y1)[call.x1] = call.ink;
            surface.Wrote(call.x1, call.y1, call.x1, call.y1);
        }
        target.Drew(surface.Written(), call.number);
        return;
    }
    case CallKind::Line: {
        QImage& image = target.PaintableImage();
        PaintLine(image, call.x1, call.y1, call.x2, call.y2, call.pen, nullptr);
        target.Painted(LineArea(call.x1, call.y1, call.x2, call.y2, call.pen, image), call.number);
        return;
    }
    case CallKind::Text: {
        PixelSurface surface = target.Writable();
        InkText(surface, *call.text, call.x1, call.y1, call.ink, call.brush.Style == bsClear,
                ToPixel(call.brush.Color));
        target.Drew(surface.Written(), call.number);
        return;
    }
    case CallKind::Picture: {
        PixelSurface surface = target.Writable();
        const PictureLayer& picture = heldPictures[call.picture];
        DrawPicture(surface, picture, picture.area);
        target.Drew(surface.Written(), call.number);
        return;
    }
    }
}

// A held call drawn again within the surface's clip, over a frame that records it already.
void TCanvas::Impl::DrawAgain(const HeldCall& call, PixelSurface& surface)
{
    const TileClip& clip = *surface.Clip();
    if (!clip.Meets(call.box)) {
        return;
    }
    switch (call.kind) {
    case CallKind::FillBox:
        surface.FillBox(call.x1, call.y1, call.x2, call.y2, call.ink);
        return;
    case CallKind::Rectangle:
    case CallKind::Ellipse:
        DrawShape(surface,
                  call.kind == CallKind::Rectangle ? ShapeKind::Rectangle : ShapeKind::Ellipse,
                  call.x1, call.y1, call.x2, call.y2, call.pen, call.brush);
        return;
    case CallKind::Pixel:
        if (surface.Writes(call.x1, call.y1)) {
            surface.Row(call.y1)[call.x1] = call.ink;
        }
        return;
    case CallKind::Line: {
        const QRegion within = clip.RegionWithin(call.box);
        PaintLine(target.Image(), call.x1, call.y1, call.x2, call.y2, call.pen, &within);
        return;
    }
    case CallKind::Text:
        InkText(surface, *call.text, call.x1, call.y1, call.ink, call.brush.Style == bsClear,
                ToPixel(call.brush.Color));
        return;
    case CallKind::Picture: {
        const PictureLayer& picture = heldPictures[call.picture];
        DrawPicture(surface, picture, picture.area);
        return;
    }
    }
}

TCanvas::TCanvas(QImage* target, THolding holding) : impl_(std::make_unique<Impl>(target, holding))
{
}

TCanvas::~TCanvas() = default;

int TCanvas::Width() const
{
    return impl_->target.Image().width();
}

int TCanvas::Height() const
{
    return impl_->target.Image().height();
}

void TCanvas::FillRect(const TRect& rect)
{
    Impl& impl = *impl_;
    impl.StartDrawing();
    const QRect whole = impl.target.Rect();
    const QRgb pixel = ToPixel(Brush.Color);
    if (!whole.isEmpty() &&
        Cut(rect.Left, rect.Top, rect.Right, rect.Bottom, whole.width(), whole.height()) == whole) {
        // Whatever frame was held is hidden under this one.
        impl.holdingFrame = false;
        impl.heldCalls.clear();
        impl.heldPictures.clear();
        if (impl.HoldsFrameFrom()) {
            impl.HoldFrame(pixel);
        } else {
            impl.target.FillWhole(pixel);
        }
        return;
    }
    HeldCall call;
    call.kind = CallKind::FillBox;
    call.number = CallNumber({Part(CallKind::FillBox), Part(rect.Left), Part(rect.Top),
                              Part(rect.Right), Part(rect.Bottom), pixel});
    call.x1 = rect.Left;
    call.y1 = rect.Top;
    call.x2 = rect.Right;
    call.y2 = rect.Bottom;
    call.ink = pixel;
    if (impl.holdingFrame) {
        const QRect area =
            Cut(rect.Left, rect.Top, rect.Right, rect.Bottom, whole.width(), whole.height());
        impl.Hold(std::move(call), area);
        return;
    }
    impl.DrawNow(call);
}

namespace {

HeldCall ShapeOf(CallKind kind, int x1, int y1, int x2, int y2, const TPen& pen,
                 const TBrush& brush)
{
    HeldCall call;
    call.kind = kind;
    call.number = ShapeCall(kind, x1, y1, x2, y2, pen, brush);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.pen = pen;
    call.brush = brush;
    return call;
}

} // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Impl& impl = *impl_;
    impl.StartDrawing();
    HeldCall call = ShapeOf(CallKind::Rectangle, x1, y1, x2, y2, Pen, Brush);
    if (impl.holdingFrame) {
        const QRegion area = impl.ShapeArea(ShapeKind::Rectangle, x1, y1, x2, y2, Pen, Brush);
        impl.Hold(std::move(call), area);
        return;
    }
    impl.DrawNow(call);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Impl& impl = *impl_;
    impl.StartDrawing();
    HeldCall call = ShapeOf(CallKind::Ellipse, x1, y1, x2, y2, Pen, Brush);
    if (impl.holdingFrame) {
        const QRegion area = impl.ShapeArea(ShapeKind::Ellipse, x1, y1, x2, y2, Pen, Brush);
        impl.Hold(std::move(call), area);
        return;
    }
    impl.DrawNow(call);
}

TCanvas::PixelRef& TCanvas::PixelRef::operator=(TColor color)
{
    Impl& impl = *canvas_.impl_;
    impl.StartDrawing();
    if (!impl.target.Rect().contains(x_, y_)) {
        return *this;
    }
    HeldCall call;
    call.kind = CallKind::Pixel;
    call.ink = ToPixel(color);
    call.number = CallNumber({Part(CallKind::Pixel), Part(x_), Part(y_), call.ink});
    call.x1 = x_;
    call.y1 = y_;
    if (impl.holdingFrame) {
        impl.Hold(std::move(call), QRect(x_, y_, 1, 1));
        return *this;
    }
    impl.DrawNow(call);
    return *this;
}

TCanvas::PixelRef::operator TColor() const
{
    return static_cast<const TCanvas&>(canvas_).Pixels(x_, y_);
}

TColor TCanvas::Pixels(int x, int y) const
{
    const QImage& image = Image();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return clBlack;
    }
    return FromPixel(image.pixel(x, y));
}

void TCanvas::MoveTo(int x, int y)
{
    impl_->penX = x;
    impl_->penY = y;
}

void TCanvas::LineTo(int x, int y)
{
    Impl& impl = *impl_;
    impl.StartDrawing();
    HeldCall call;
    call.kind = CallKind::Line;
    call.number = CallNumber({Part(CallKind::Line), Part(impl.penX), Part(impl.penY), Part(x),
                              Part(y), ToPixel(Pen.Color), Part(Pen.Width)});
    call.x1 = impl.penX;
    call.y1 = impl.penY;
    call.x2 = x;
    call.y2 = y;
    call.pen = Pen;
    impl.penX = x;
    impl.penY = y;
    if (impl.holdingFrame) {
        const QRect area = LineArea(call.x1, call.y1, x, y, Pen, impl.target.Image());
        impl.Hold(std::move(call), area);
        return;
    }
    impl.DrawNow(call);
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    Impl& impl = *impl_;
    impl.StartDrawing();
    HeldCall call;
    call.kind = CallKind::Text;
    call.text = RenderedText(text, FontPixelSize(Font.Size));
    call.ink = ToPixel(Font.Color);
    call.brush = Brush;
    call.x1 = x;
    call.y1 = y;
    call.number =
        CallNumber({Part(CallKind::Text), Part(x), Part(y), std::hash<std::string>{}(text),
                    Part(Font.Size), call.ink, Part(Brush.Style), ToPixel(Brush.Color)});
    const bool inkOnly = Brush.Style == bsClear;
    if (impl.holdingFrame) {
        // Ink written again over itself changes nothing.
        const bool again = inkOnly && !impl.heldCalls.empty() &&
                           impl.heldCalls.back().kind == CallKind::Text &&
                           impl.heldCalls.back().number == call.number;
        if (!again) {
            const QRect area = CutTo(x, y, std::int64_t{x} + call.text->width,
                                     std::int64_t{y} + call.text->height, impl.target.Image());
            impl.Hold(std::move(call), area);
        }
        return;
    }
    const std::uint64_t writesBefore = impl.target.Writes();
    if (inkOnly && DrawingShortcuts() &&
        impl.inked.AlreadyInked(*call.text, x, y, call.ink, writesBefore)) {
        return;
    }
    impl.DrawNow(call);
    if (inkOnly) {
        impl.inked.Inked(call.text, x, y, call.ink, writesBefore, impl.target.Writes());
    }
}

int TCanvas::TextWidth(const std::string& text) const
{
    return RenderedText(text, FontPixelSize(Font.Size))->width;
}

int TCanvas::TextHeight(const std::string& text) const
{
    return RenderedText(text, FontPixelSize(Font.Size))->height;
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    Impl& source = *graphic.pixels_.impl_;
    PictureLayer layer;
    layer.canvas = source.target.Id();
    layer.content = source.Look();
    const QImage& picture = source.target.Image();
    if (picture.isNull()) {
        return;
    }
    const QImage::Format format = picture.format();
    const bool rgb = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                     format == QImage::Format_ARGB32_Premultiplied;
    layer.pixels = rgb ? picture : picture.convertToFormat(QImage::Format_RGB32);
    layer.x = x;
    layer.y = y;
    layer.size = picture.size();
    layer.transparent = graphic.Transparent;
    if (layer.transparent) {
        layer.transparentPixel = picture.pixel(0, picture.height() - 1) & RGB_MASK;
    }
    layer.area = CutTo(x, y, std::int64_t{x} + picture.width(), std::int64_t{y} + picture.height(),
                       impl_->target.Image());
    if (layer.area.isEmpty()) {
        return;
    }
    const std::uint64_t call =
        CallNumber({Part(CallKind::Picture), layer.canvas, layer.content, Part(x), Part(y),
                    Part(layer.transparent), layer.transparentPixel});
    if (impl_->holdingFrame) {
        if (!impl_->layers.TakesAsLayer(layer, impl_->target)) {
            HeldCall held;
            held.kind = CallKind::Picture;
            held.number = call;
            held.picture = impl_->heldPictures.size();
            const QRect area = layer.area;
            impl_->heldPictures.push_back(std::move(layer));
            impl_->Hold(std::move(held), area);
            return;
        }
        impl_->DrawHeldFrame();
    }
    // Layers report only where they differ from the last ones; a picture drawn at once is
    // told by its number.
    if (impl_->layers.TakesAsLayer(layer, impl_->target)) {
        impl_->target.Changed(impl_->layers.Add(std::move(layer), source.target, impl_->target));
        return;
    }
    impl_->target.Drew(impl_->layers.Add(std::move(layer), source.target, impl_->target), call);
}

void TCanvas::SetOnChange(std::function<void(const std::vector<TRect>& changed)> onChange)
{
    if (!onChange) {
        impl_->target.OnChange = nullptr;
        return;
    }
    impl_->target.OnChange = [onChange = std::move(onChange)](const QRegion& area) {
        std::vector<TRect> rects;
        rects.reserve(static_cast<std::size_t>(area.rectCount()));
        for (const QRect& rect : area) {
            rects.push_back({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
        }
        onChange(rects);
    };
}

const QImage& TCanvas::Image() const
{
    impl_->Compose();
    return impl_->target.Image();
}
