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

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <functional>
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

} // namespace

struct TCanvas::Impl
{
    Impl(QImage* image, THolding holding)
        : target(image), layers(holding == THolding::HoldUntilRead)
    {
    }

    DrawingTarget target;
    PictureLayers layers;
    InkedTexts inked;
    int penX = 0;
    int penY = 0;

    // Notices a change that the image's owner made another way.
    void Sync()
    {
        if (target.Sync()) {
            layers.Forget();
        }
    }

    void Compose() { target.Changed(layers.Compose(target)); }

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
};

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
    if (!whole.isEmpty() &&
        Cut(rect.Left, rect.Top, rect.Right, rect.Bottom, whole.width(), whole.height()) == whole) {
        impl.target.FillWhole(ToPixel(Brush.Color));
        return;
    }
    PixelSurface surface = impl.target.Writable();
    const QRgb pixel = ToPixel(Brush.Color);
    surface.FillBox(rect.Left, rect.Top, rect.Right, rect.Bottom, pixel);
    impl.target.Drew(surface.Written(),
                     CallNumber({Part(CallKind::FillBox), Part(rect.Left), Part(rect.Top),
                                 Part(rect.Right), Part(rect.Bottom), pixel}));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    impl_->StartDrawing();
    impl_->target.Drew(
        DrawShape(impl_->target.Writable(), ShapeKind::Rectangle, x1, y1, x2, y2, Pen, Brush),
        ShapeCall(CallKind::Rectangle, x1, y1, x2, y2, Pen, Brush));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    impl_->StartDrawing();
    impl_->target.Drew(
        DrawShape(impl_->target.Writable(), ShapeKind::Ellipse, x1, y1, x2, y2, Pen, Brush),
        ShapeCall(CallKind::Ellipse, x1, y1, x2, y2, Pen, Brush));
}

TCanvas::PixelRef& TCanvas::PixelRef::operator=(TColor color)
{
    Impl& impl = *canvas_.impl_;
    impl.StartDrawing();
    PixelSurface surface = impl.target.Writable();
    if (x_ >= 0 && y_ >= 0 && x_ < surface.Width() && y_ < surface.Height()) {
        const QRgb pixel = ToPixel(color);
        surface.Row(y_)[x_] = pixel;
        surface.Wrote(x_, y_, x_, y_);
        impl.target.Drew(QRect(x_, y_, 1, 1),
                         CallNumber({Part(CallKind::Pixel), Part(x_), Part(y_), pixel}));
    }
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
    QImage& image = impl.target.PaintableImage();
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(ToPixel(Pen.Color)), std::max(Pen.Width, 1), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(impl.penX, impl.penY, x, y);
    }
    // The round caps reach half the pen's width beyond each end; a pixel more for rounding.
    const std::int64_t reach = std::max(Pen.Width, 1) + 1;
    impl.target.Painted(CutTo(std::min(impl.penX, x) - reach, std::min(impl.penY, y) - reach,
                              std::int64_t{std::max(impl.penX, x)} + reach + 1,
                              std::int64_t{std::max(impl.penY, y)} + reach + 1, image),
                        CallNumber({Part(CallKind::Line), Part(impl.penX), Part(impl.penY), Part(x),
                                    Part(y), ToPixel(Pen.Color), Part(Pen.Width)}));
    impl.penX = x;
    impl.penY = y;
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    Impl& impl = *impl_;
    impl.StartDrawing();
    const auto mask = RenderedText(text, FontPixelSize(Font.Size));
    const QRgb ink = ToPixel(Font.Color);
    const bool inkOnly = Brush.Style == bsClear;
    const std::uint64_t writesBefore = impl.target.Writes();
    if (inkOnly && DrawingShortcuts() && impl.inked.AlreadyInked(*mask, x, y, ink, writesBefore)) {
        return;
    }
    PixelSurface surface = impl.target.Writable();
    if (!inkOnly) {
        surface.FillBox(x, y, std::int64_t{x} + mask->width, std::int64_t{y} + mask->height,
                        ToPixel(Brush.Color));
    }
    for (const TextRun& run : mask->runs) {
        const std::int64_t first = std::int64_t{x} + run.first;
        surface.FillSpan(std::int64_t{y} + run.row, first, first + run.length - 1, ink);
    }
    impl.target.Drew(surface.Written(), CallNumber({Part(CallKind::Text), Part(x), Part(y),
                                                    std::hash<std::string>{}(text), Part(Font.Size),
                                                    ink, Part(Brush.Style), ToPixel(Brush.Color)}));
    if (inkOnly) {
        impl.inked.Inked(mask, x, y, ink, writesBefore, impl.target.Writes());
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
    // Layers report only where they differ from the last ones; a picture drawn at once is
    // told by its number.
    if (impl_->layers.TakesAsLayer(layer, impl_->target)) {
        impl_->target.Changed(impl_->layers.Add(std::move(layer), source.target, impl_->target));
        return;
    }
    const std::uint64_t call =
        CallNumber({Part(CallKind::Picture), layer.canvas, layer.content, Part(x), Part(y),
                    Part(layer.transparent), layer.transparentPixel});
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
