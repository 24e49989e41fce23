#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/ChangeLog.h"
#include "platform/DrawingShortcuts.h"
#include "platform/PixelColor.h"
#include "platform/ShapeSpans.h"
#include "platform/TextCache.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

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

// The part of the image that the box from (left, top) to (right, bottom), both excluded, covers.
QRect Cut(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
          std::int64_t width, std::int64_t height)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (left >= right || top >= bottom) {
        return {};
    }
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

QRect Cut(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
          const QImage& image)
{
    return Cut(left, top, right, bottom, image.width(), image.height());
}

// Columns first..last of one row, both included; empty while first is past last.
struct RowSpan
{
    int first = std::numeric_limits<int>::max();
    int last = -1;
};

// The target's pixels for the length of one drawing call, with every write clipped and the
// area written kept; given a span for each row, it also widens the spans to what it writes.
class Surface
{
public:
    Surface(uchar* bits, qsizetype stride, int width, int height, RowSpan* rows)
        : bits_(bits), stride_(stride), width_(width), height_(height), rows_(rows)
    {
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasRow(std::int64_t y) const { return y >= 0 && y < height_; }
    QRgb* Row(std::int64_t y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

    // Columns first..last (inclusive) of row y.
    void FillSpan(std::int64_t y, std::int64_t first, std::int64_t last, QRgb pixel)
    {
        if (!HasRow(y)) {
            return;
        }
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, width_ - 1);
        if (first <= last) {
            std::fill(Row(y) + first, Row(y) + last + 1, pixel);
            Wrote(first, y, last, y);
        }
    }

    void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 QRgb pixel)
    {
        for (std::int64_t y = std::max<std::int64_t>(top, 0);
             y < std::min<std::int64_t>(bottom, height_); ++y) {
            FillSpan(y, left, right - 1, pixel);
        }
    }

    // Pixels from (left, top) to (right, bottom), all included and on the surface, were
    // written through Row.
    void Wrote(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
    {
        writtenLeft_ = std::min(writtenLeft_, left);
        writtenTop_ = std::min(writtenTop_, top);
        writtenRight_ = std::max(writtenRight_, right);
        writtenBottom_ = std::max(writtenBottom_, bottom);
        if (rows_ != nullptr) {
            for (std::int64_t y = top; y <= bottom; ++y) {
                RowSpan& span = rows_[y];
                span.first = std::min(span.first, static_cast<int>(left));
                span.last = std::max(span.last, static_cast<int>(right));
            }
        }
    }

    QRect Written() const
    {
        return Cut(writtenLeft_, writtenTop_, writtenRight_ + 1, writtenBottom_ + 1, width_,
                   height_);
    }

private:
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    RowSpan* rows_ = nullptr;
    // Counted with plain numbers: a frame writes spans by the hundred thousand.
    std::int64_t writtenLeft_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t writtenTop_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t writtenRight_ = -1;
    std::int64_t writtenBottom_ = -1;
};

// Rectangle and Ellipse share one way of laying out the pen and the brush. Returns the area
// written.
QRect DrawShape(Surface surface, ShapeKind kind, int x1, int y1, int x2, int y2, const TPen& pen,
                const TBrush& brush)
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
    return surface.Written();
}

// A picture drawn on a canvas: what it was, where, and how it was drawn.
struct Layer
{
    // The picture's canvas and the content it had.
    std::uint64_t canvas = 0;
    std::uint64_t content = 0;
    int x = 0;
    int y = 0;
    QSize size;
    bool transparent = false;
    // The colour left undrawn, without the alpha byte, which a picture's colour does not carry.
    QRgb transparentPixel = 0;
    // What it covers of the canvas.
    QRect area;
    // The picture's pixels, kept while the layer waits to be drawn.
    QImage pixels;
    // Where the canvas differs because of this layer from the one in its place the last time.
    QRect change;
};

bool SameDrawing(const Layer& a, const Layer& b)
{
    return a.canvas == b.canvas && a.x == b.x && a.y == b.y && a.size == b.size &&
           a.transparent == b.transparent &&
           (!a.transparent || a.transparentPixel == b.transparentPixel);
}

void DrawLayer(Surface& surface, const Layer& layer, const QRect& clip)
{
    const QRect area = layer.area & clip;
    if (area.isEmpty()) {
        return;
    }
    const std::int64_t count = area.width();
    // A local copy: the rows written could, for all the compiler knows, hold the layer itself.
    const QRgb transparentPixel = layer.transparentPixel;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(layer.pixels.constScanLine(
                               static_cast<int>(std::int64_t{y} - layer.y))) +
                           (std::int64_t{area.left()} - layer.x);
        QRgb* to = surface.Row(y) + area.left();
        if (!layer.transparent) {
            std::memmove(to, from, static_cast<std::size_t>(count) * sizeof(QRgb));
            continue;
        }
        // A choice rather than a branch, so that the loop runs several pixels at a time.
        for (std::int64_t i = 0; i < count; ++i) {
            const QRgb pixel = from[i];
            to[i] = (pixel & RGB_MASK) == transparentPixel ? to[i] : pixel | ~RGB_MASK;
        }
    }
    surface.Wrote(area.left(), area.top(), area.right(), area.bottom());
}

bool shortcutsOn = true;

// A canvas holds back no more pictures than this before it draws them.
constexpr std::size_t kMostHeldPictures = 64;
// Nor does it remember more texts than this: thirty popups are the most a frame writes.
constexpr std::size_t kMostInkedTexts = 64;

} // namespace

void SetDrawingShortcuts(bool on)
{
    shortcutsOn = on;
}

bool DrawingShortcuts()
{
    return shortcutsOn;
}

struct TCanvas::Impl
{
    explicit Impl(QImage* image) : target(image), knownKey(image->cacheKey()) {}

    QImage* target;
    int penX = 0;
    int penY = 0;
    void (*onChange)(void* context, const TRect& changed) = nullptr;
    void* context = nullptr;

    // Where drawing goes. Pixels is called up to a hundred thousand times a frame, so the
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

    // What changed, for those who copy this canvas's pixels.
    const std::uint64_t id = FreshNumber();
    ChangeLog changes;
    // The whole image changed since anyone last looked: smaller changes need no noting.
    bool changedWhole = false;
    // The image's cache key as this canvas last left it: any other key means that the owner
    // replaced the image or wrote it another way.
    qint64 knownKey;

    // While nothing but pictures has been drawn since a picture covered the whole canvas, the
    // pixels are those pictures one over the other, and the next time the same pictures are
    // drawn only the places where a picture differs need drawing.
    std::vector<Layer> shown;
    bool showsLayers = false;
    // Pictures from one that covers the whole canvas on, not drawn yet. A bitmap holds them
    // until it is read; any other canvas draws them at once.
    std::vector<Layer> held;
    bool holdsPictures = false;
    // Pixels to compose a whole new frame in while the last one is still shown elsewhere.
    QImage spare;

    // Pixels that a fill of the whole image left of one colour, but for the span of each row
    // written since: the next fill in that colour need only cover those spans. The game clears
    // its frame every tick, and draws on little of it. Kept for the spare pixels too, which
    // trade places with the image's.
    struct Cleared
    {
        bool known = false;
        QRgb colour = 0;
        std::vector<RowSpan> rows;
    };
    Cleared cleared;
    Cleared spareCleared;

    // Every write that changed pixels counts one.
    std::uint64_t writes = 0;
    // Texts written with a clear brush only set pixels to the ink's colour, so a text written
    // again at the same place in the same ink, with nothing but such texts written since,
    // changes nothing: the score popups write each of theirs thirty times a frame. These are
    // the texts written since the count of writes last stood at something else.
    struct InkedText
    {
        std::shared_ptr<const TextMask> mask;
        int x = 0;
        int y = 0;
    };
    std::vector<InkedText> inked;
    QRgb inkColour = 0;
    std::uint64_t inkedAtWrite = 0;

    bool Inked(const TextMask& mask, int x, int y) const
    {
        return std::any_of(inked.begin(), inked.end(), [&](const InkedText& text) {
            return text.mask.get() == &mask && text.x == x && text.y == y;
        });
    }

    // The image's pixels, ready to be written; only after Sync, which leaves knownKey the
    // image's key.
    Surface Writable()
    {
        QImage& image = *target;
        if (knownKey != pixels.key || !image.isDetached()) {
            if (!HoldsRgbPixels(image)) {
                cleared.known = false;
            }
            MakeWritable(image);
            const bool empty = image.width() == 0 || image.height() == 0;
            pixels.bits = empty ? nullptr : image.bits();
            pixels.key = knownKey = image.cacheKey();
            pixels.stride = image.bytesPerLine();
            pixels.width = empty ? 0 : image.width();
            pixels.height = empty ? 0 : image.height();
        }
        const bool tracking =
            cleared.known && cleared.rows.size() == static_cast<std::size_t>(pixels.height);
        return Surface(pixels.bits, pixels.stride, pixels.width, pixels.height,
                       tracking ? cleared.rows.data() : nullptr);
    }

    // After every write of this canvas: the area it may have changed, within the image.
    void Changed(const QRect& area)
    {
        if (area.isEmpty()) {
            return;
        }
        ++writes;
        if (!changedWhole) {
            changes.Changed(area);
            changedWhole = area == target->rect();
        }
        if (onChange != nullptr) {
            onChange(context, {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
        }
    }

    // Notices a change that the image's owner made another way.
    void Sync()
    {
        const qint64 key = target->cacheKey();
        if (key != knownKey) {
            knownKey = key;
            showsLayers = false;
            cleared.known = false;
            Changed(target->rect());
        }
    }

    // Before anything but a picture is drawn.
    void StartDrawing()
    {
        if (!held.empty()) {
            Compose();
        }
        Sync();
        showsLayers = false;
    }

    // The whole image is about to be drawn over. Pixels shared with another image (the window
    // that shows the last frame) are left to it, without the copy that writing them would
    // cost, and the new frame goes into pixels of this canvas's own.
    void TakeWholeImage()
    {
        if (target->isNull() || target->isDetached()) {
            return;
        }
        if (spare.size() == target->size() && spare.format() == target->format() &&
            spare.isDetached()) {
            std::swap(*target, spare);
            std::swap(cleared, spareCleared);
        } else {
            spare = *target;
            *target = QImage(spare.size(), spare.format());
            spareCleared = std::move(cleared);
            cleared = {};
        }
        knownKey = target->cacheKey();
    }

    // The number of the pixels as they are, for a canvas that copies them.
    std::uint64_t Look()
    {
        Compose();
        Sync();
        changedWhole = false;
        return changes.Look();
    }

    // Where the layer about to take place `index` differs from the one there the last time.
    QRect ChangeAt(std::size_t index, const Layer& layer, const Impl& source) const
    {
        if (!showsLayers || index >= shown.size()) {
            return layer.area;
        }
        const Layer& before = shown[index];
        if (!SameDrawing(before, layer)) {
            return before.area | layer.area;
        }
        const QRect changed = source.changes.ChangedSince(before.content, source.target->rect());
        return changed.translated(layer.x, layer.y) & layer.area;
    }

    void AddPicture(Layer layer, const Impl& source)
    {
        const bool coversAll = !layer.transparent && layer.area == target->rect();
        if (coversAll) {
            // Whatever was held is hidden under it, and never drawn.
            held.clear();
        }
        if (shortcutsOn && (coversAll || !held.empty())) {
            layer.change = ChangeAt(held.size(), layer, source);
            held.push_back(std::move(layer));
            if (!holdsPictures || held.size() > kMostHeldPictures) {
                Compose();
            }
            return;
        }
        // On top of what is there.
        if (!held.empty()) {
            Compose();
        }
        Sync();
        showsLayers = showsLayers && shortcutsOn;
        Surface surface = Writable();
        DrawLayer(surface, layer, layer.area);
        layer.pixels = QImage();
        if (showsLayers) {
            shown.push_back(std::move(layer));
        }
        Changed(surface.Written());
    }

    // Draws the held pictures, but only where they differ from the ones drawn the last time.
    void Compose()
    {
        if (held.empty()) {
            return;
        }
        Sync();
        const QRect whole = target->rect();
        QRect area;
        if (!showsLayers) {
            area = whole;
        } else {
            for (const Layer& layer : held) {
                area |= layer.change;
            }
            for (std::size_t i = held.size(); i < shown.size(); ++i) {
                area |= shown[i].area;
            }
            area &= whole;
        }
        const Layer& bottom = held.front();
        if (area == whole && held.size() == 1 && bottom.pixels.size() == target->size() &&
            bottom.pixels.format() == target->format()) {
            // One picture the size of the canvas: its pixels are shared rather than copied.
            *target = bottom.pixels;
            knownKey = target->cacheKey();
            cleared.known = false;
        } else if (!area.isEmpty()) {
            if (area == whole) {
                TakeWholeImage();
            }
            Surface surface = Writable();
            for (const Layer& layer : held) {
                DrawLayer(surface, layer, area);
            }
        }
        for (Layer& layer : held) {
            layer.pixels = QImage();
        }
        // The two lists trade places, so that neither is allocated again every frame.
        shown.swap(held);
        held.clear();
        showsLayers = true;
        Changed(area);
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
    Impl& impl = *impl_;
    impl.StartDrawing();
    const QRect whole = impl.target->rect();
    if (!whole.isEmpty() &&
        Cut(rect.Left, rect.Top, rect.Right, rect.Bottom, whole.width(), whole.height()) == whole) {
        if (shortcutsOn) {
            impl.TakeWholeImage();
        }
        const Surface surface = impl.Writable();
        const QRgb pixel = ToPixel(Brush.Color);
        Impl::Cleared& cleared = impl.cleared;
        if (shortcutsOn && cleared.known && cleared.colour == pixel) {
            for (int y = 0; y < surface.Height(); ++y) {
                const RowSpan span = cleared.rows[static_cast<std::size_t>(y)];
                if (span.first <= span.last) {
                    std::fill(surface.Row(y) + span.first, surface.Row(y) + span.last + 1, pixel);
                }
            }
        } else {
            // Qt's own fill clears a whole frame at twice the speed of a plain loop.
            impl.target->fill(pixel);
            impl.knownKey = impl.target->cacheKey();
        }
        cleared.known = true;
        cleared.colour = pixel;
        cleared.rows.assign(static_cast<std::size_t>(whole.height()), RowSpan{});
        impl.Changed(whole);
        return;
    }
    Surface surface = impl.Writable();
    surface.FillBox(rect.Left, rect.Top, rect.Right, rect.Bottom, ToPixel(Brush.Color));
    impl.Changed(surface.Written());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    impl_->StartDrawing();
    impl_->Changed(DrawShape(impl_->Writable(), ShapeKind::Rectangle, x1, y1, x2, y2, Pen, Brush));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    impl_->StartDrawing();
    impl_->Changed(DrawShape(impl_->Writable(), ShapeKind::Ellipse, x1, y1, x2, y2, Pen, Brush));
}

TCanvas::PixelRef& TCanvas::PixelRef::operator=(TColor color)
{
    Impl& impl = *canvas_.impl_;
    impl.StartDrawing();
    Surface surface = impl.Writable();
    if (x_ >= 0 && y_ >= 0 && x_ < surface.Width() && y_ < surface.Height()) {
        surface.Row(y_)[x_] = ToPixel(color);
        surface.Wrote(x_, y_, x_, y_);
        impl.Changed(QRect(x_, y_, 1, 1));
    }
    return *this;
}

TCanvas::PixelRef::operator TColor() const
{
    return static_cast<const TCanvas&>(canvas_).Pixels(x_, y_);
}

TColor TCanvas::Pixels(int x, int y) const
{
    impl_->Compose();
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
    Impl& impl = *impl_;
    impl.StartDrawing();
    QImage& image = *impl.target;
    MakeWritable(image);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(ToPixel(Pen.Color)), std::max(Pen.Width, 1), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(impl.penX, impl.penY, x, y);
    }
    impl.knownKey = image.cacheKey();
    // The round caps reach half the pen's width beyond each end; a pixel more for rounding.
    const std::int64_t reach = std::max(Pen.Width, 1) + 1;
    const QRect area = Cut(std::min(impl.penX, x) - reach, std::min(impl.penY, y) - reach,
                           std::int64_t{std::max(impl.penX, x)} + reach + 1,
                           std::int64_t{std::max(impl.penY, y)} + reach + 1, image);
    if (!area.isEmpty()) {
        impl.Writable().Wrote(area.left(), area.top(), area.right(), area.bottom());
    }
    impl.Changed(area);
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
    const bool inkedSince = impl.inkedAtWrite == impl.writes && impl.inkColour == ink;
    if (inkOnly && inkedSince && shortcutsOn && impl.Inked(*mask, x, y)) {
        return;
    }
    Surface surface = impl.Writable();
    if (!inkOnly) {
        surface.FillBox(x, y, std::int64_t{x} + mask->width, std::int64_t{y} + mask->height,
                        ToPixel(Brush.Color));
    }
    for (const TextRun& run : mask->runs) {
        const std::int64_t first = std::int64_t{x} + run.first;
        surface.FillSpan(std::int64_t{y} + run.row, first, first + run.length - 1, ink);
    }
    impl.Changed(surface.Written());
    if (inkOnly) {
        if (!inkedSince || impl.inked.size() >= kMostInkedTexts) {
            impl.inked.clear();
        }
        impl.inked.push_back({mask, x, y});
        impl.inkColour = ink;
        impl.inkedAtWrite = impl.writes;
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

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    Impl& source = *bitmap.Canvas().impl_;
    Layer layer;
    layer.canvas = source.id;
    layer.content = source.Look();
    const QImage& picture = bitmap.Image();
    if (picture.isNull()) {
        return;
    }
    layer.pixels =
        HoldsRgbPixels(picture) ? picture : picture.convertToFormat(QImage::Format_RGB32);
    layer.x = x;
    layer.y = y;
    layer.size = picture.size();
    layer.transparent = bitmap.Transparent;
    if (layer.transparent) {
        layer.transparentPixel = ToPixel(bitmap.TransparentColor()) & RGB_MASK;
    }
    layer.area = Cut(x, y, std::int64_t{x} + picture.width(), std::int64_t{y} + picture.height(),
                     *impl_->target);
    if (layer.area.isEmpty()) {
        return;
    }
    impl_->AddPicture(std::move(layer), source);
}

void TCanvas::SetOnChange(void (*callback)(void* context, const TRect& changed), void* context)
{
    impl_->onChange = callback;
    impl_->context = context;
}

void TCanvas::HoldPicturesUntilRead()
{
    impl_->holdsPictures = true;
}

void TCanvas::Compose() const
{
    impl_->Compose();
}
