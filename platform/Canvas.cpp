#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/PixelColor.h"
#include "platform/ShapeSpans.h"
#include "platform/TextCache.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool HoldsRgbPixels(const QImage& image)
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Drawing writes whole 32-bit pixels; an image of any other layout is brought to that first.
void MakeWritable(QImage& image)
{
    if (!image.isNull() && !HoldsRgbPixels(image)) {
        image.convertTo(QImage::Format_RGB32);
    }
}

// The target's pixels for the length of one drawing call, with every write clipped.
class Surface
{
public:
    explicit Surface(QImage& image)
    {
        MakeWritable(image);
        width_ = image.width();
        height_ = image.height();
        stride_ = image.bytesPerLine();
        bits_ = width_ > 0 && height_ > 0 ? image.bits() : nullptr;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasRow(std::int64_t y) const { return y >= 0 && y < height_; }
    QRgb* Row(std::int64_t y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

    // Columns first..last (inclusive) of row y.
    void FillSpan(std::int64_t y, std::int64_t first, std::int64_t last, QRgb pixel) const
    {
        if (!HasRow(y)) {
            return;
        }
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, width_ - 1);
        if (first <= last) {
            std::fill(Row(y) + first, Row(y) + last + 1, pixel);
        }
    }

    void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 QRgb pixel) const
    {
        for (std::int64_t y = std::max<std::int64_t>(top, 0);
             y < std::min<std::int64_t>(bottom, height_); ++y) {
            FillSpan(y, left, right - 1, pixel);
        }
    }

private:
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Rectangle and Ellipse share one way of laying out the pen and the brush.
void DrawShape(QImage& image, ShapeKind kind, int x1, int y1, int x2, int y2, const TPen& pen,
               const TBrush& brush)
{
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t width = std::int64_t{std::max(x1, x2)} - left;
    const std::int64_t height = std::int64_t{std::max(y1, y2)} - top;
    if (width == 0 || height == 0) {
        return;
    }
    const Surface surface(image);
    const ShapeSpans spans(kind, width, height, pen.Width);
    const std::int64_t outerLeft = left - spans.Lead();
    const std::int64_t outerTop = top - spans.Lead();
    const QRgb penPixel = ToPixel(pen.Color);
    const QRgb brushPixel = ToPixel(brush.Color);
    const bool filled = brush.Style != bsClear;

    const std::int64_t firstRow = std::max<std::int64_t>(0, -outerTop);
    const std::int64_t endRow = std::min<std::int64_t>(spans.Rows(), surface.Height() - outerTop);
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const ShapeRow span = spans.Row(row);
        const std::int64_t y = outerTop + row;
        if (span.outerFirst > span.outerLast) {
            continue;
        }
        if (span.innerFirst > span.innerLast) {
            surface.FillSpan(y, outerLeft + span.outerFirst, outerLeft + span.outerLast, penPixel);
            continue;
        }
        surface.FillSpan(y, outerLeft + span.outerFirst, outerLeft + span.innerFirst - 1, penPixel);
        surface.FillSpan(y, outerLeft + span.innerLast + 1, outerLeft + span.outerLast, penPixel);
        if (filled) {
            surface.FillSpan(y, outerLeft + span.innerFirst, outerLeft + span.innerLast,
                             brushPixel);
        }
    }
}

} // namespace

struct TCanvas::Impl
{
    explicit Impl(QImage* image) : target(image) {}

    QImage* target;
    int penX = 0;
    int penY = 0;
    void (*onChange)(void* context) = nullptr;
    void* context = nullptr;

    // Where single pixels go. Pixels is called up to a hundred thousand times a frame, so the
    // image's row pointer is kept between calls; the image's cache key changes whenever it is
    // replaced, resized or written through another route, and a shared image must be copied
    // before it is written, so either of those fetches the pointer afresh.
    struct PixelAccess
    {
        qint64 key = 0;
        uchar* bits = nullptr;
        qsizetype stride = 0;
        int width = 0;
        int height = 0;
    } pixels;

    QRgb* WritablePixel(int x, int y)
    {
        QImage& image = *target;
        if (image.cacheKey() != pixels.key || !image.isDetached()) {
            MakeWritable(image);
            const bool empty = image.width() == 0 || image.height() == 0;
            pixels.bits = empty ? nullptr : image.bits();
            pixels.key = image.cacheKey();
            pixels.stride = image.bytesPerLine();
            pixels.width = empty ? 0 : image.width();
            pixels.height = empty ? 0 : image.height();
        }
        if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) {
            return nullptr;
        }
        return reinterpret_cast<QRgb*>(pixels.bits + y * pixels.stride) + x;
    }

    void Changed() const
    {
        if (onChange != nullptr) {
            onChange(context);
        }
    }
};

TCanvas::TCanvas(QImage* target) : impl_(std::make_unique<Impl>(target)) {}

TCanvas::~TCanvas() = default;

int TCanvas::Width() const
{
    return impl_->target->width();
}

int TCanvas::Height() const
{
    return impl_->target->height();
}

void TCanvas::FillRect(const TRect& rect)
{
    const Surface surface(*impl_->target);
    surface.FillBox(rect.Left, rect.Top, rect.Right, rect.Bottom, ToPixel(Brush.Color));
    impl_->Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DrawShape(*impl_->target, ShapeKind::Rectangle, x1, y1, x2, y2, Pen, Brush);
    impl_->Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawShape(*impl_->target, ShapeKind::Ellipse, x1, y1, x2, y2, Pen, Brush);
    impl_->Changed();
}

TCanvas::PixelRef& TCanvas::PixelRef::operator=(TColor color)
{
    if (QRgb* pixel = canvas_.impl_->WritablePixel(x_, y_)) {
        *pixel = ToPixel(color);
    }
    canvas_.impl_->Changed();
    return *this;
}

TCanvas::PixelRef::operator TColor() const
{
    return static_cast<const TCanvas&>(canvas_).Pixels(x_, y_);
}

TColor TCanvas::Pixels(int x, int y) const
{
    const QImage& image = *impl_->target;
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
    QImage& image = *impl_->target;
    MakeWritable(image);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(ToPixel(Pen.Color)), std::max(Pen.Width, 1), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(impl_->penX, impl_->penY, x, y);
    }
    impl_->penX = x;
    impl_->penY = y;
    impl_->Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    const auto mask = RenderedText(text, FontPixelSize(Font.Size));
    const Surface surface(*impl_->target);
    if (Brush.Style != bsClear) {
        surface.FillBox(x, y, std::int64_t{x} + mask->width, std::int64_t{y} + mask->height,
                        ToPixel(Brush.Color));
    }
    const QRgb ink = ToPixel(Font.Color);
    for (const TextRun& run : mask->runs) {
        const std::int64_t first = std::int64_t{x} + run.first;
        surface.FillSpan(std::int64_t{y} + run.row, first, first + run.length - 1, ink);
    }
    impl_->Changed();
}

int TCanvas::TextWidth(const std::string& text) const
{
    return RenderedText(text, FontPixelSize(Font.Size))->width;
}

int TCanvas::TextHeight(const std::string& text) const
{
    return RenderedText(text, FontPixelSize(Font.Size))->height;
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    const Surface surface(*impl_->target);
    QImage converted;
    const QImage* source = &bitmap.Image();
    if (!source->isNull() && !HoldsRgbPixels(*source)) {
        converted = source->convertToFormat(QImage::Format_RGB32);
        source = &converted;
    }
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t endColumn =
        std::min<std::int64_t>(source->width(), std::int64_t{surface.Width()} - x);
    const std::int64_t firstRow = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t endRow =
        std::min<std::int64_t>(source->height(), std::int64_t{surface.Height()} - y);
    if (firstColumn < endColumn && firstRow < endRow) {
        // Compared without the alpha byte, which a picture's colour does not carry.
        const QRgb transparent = ToPixel(bitmap.TransparentColor()) & RGB_MASK;
        for (std::int64_t row = firstRow; row < endRow; ++row) {
            const auto* from =
                reinterpret_cast<const QRgb*>(source->constScanLine(static_cast<int>(row))) +
                firstColumn;
            QRgb* to = surface.Row(y + row) + x + firstColumn;
            const std::int64_t count = endColumn - firstColumn;
            if (!bitmap.Transparent) {
                std::memmove(to, from, static_cast<std::size_t>(count) * sizeof(QRgb));
                continue;
            }
            for (std::int64_t i = 0; i < count; ++i) {
                if ((from[i] & RGB_MASK) != transparent) {
                    to[i] = from[i] | ~RGB_MASK;
                }
            }
        }
    }
    impl_->Changed();
}

void TCanvas::SetOnChange(void (*callback)(void* context), void* context)
{
    impl_->onChange = callback;
    impl_->context = context;
}
