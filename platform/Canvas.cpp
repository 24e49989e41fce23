#include "platform/Canvas.h"

#include "platform/DrawingShortcuts.h"
#include "platform/Graphic.h"
#include "platform/drawing/DrawingCall.h"
#include "platform/drawing/DrawingTarget.h"
#include "platform/drawing/HeldFrame.h"
#include "platform/drawing/PictureLayers.h"
#include "platform/drawing/PixelColor.h"
#include "platform/drawing/TextCache.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A number or a colour as a part of a call's number.
std::uint64_t Part(std::int64_t value)
{
    return static_cast<std::uint64_t>(value);
}
std::uint64_t Part(CallKind kind)
{
    return static_cast<std::uint64_t>(kind);
}

DrawingCall Shape(CallKind kind, int x1, int y1, int x2, int y2, const TPen& pen,
                  const TBrush& brush)
{
    DrawingCall call;
    call.kind = kind;
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.pen = ToPixel(pen.Color);
    call.penWidth = pen.Width;
    call.brush = ToPixel(brush.Color);
    call.brushClear = brush.Style == bsClear;
    call.number = CallNumber({Part(kind), Part(x1), Part(y1), Part(x2), Part(y2), call.pen,
                              Part(pen.Width), call.brush, Part(brush.Style)});
    return call;
}

QRect CutTo(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
            const QRect& whole)
{
    return Cut(left, top, right, bottom, whole.width(), whole.height());
}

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
    int penX = 0;
    int penY = 0;
    // A bitmap holds a frame until it is read; any other canvas draws at once.
    const bool holdsFrames;
    HeldFrame frame;

    // Notices a change that the image's owner made another way.
    void Sync()
    {
        if (target.Sync()) {
            layers.Forget();
        }
    }

    void Compose()
    {
        frame.Draw(target);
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

    // What the pixels will be once read, as the pictures held, without reading them; none
    // unless pictures alone are held over an image of this size.
    std::optional<PictureLayer> Unread(QSize size) const
    {
        if (frame.Holding() || !layers.Holding() || target.Rect().size() != size) {
            return std::nullopt;
        }
        PictureLayer layer;
        layer.canvas = target.Id();
        // Pixels that no content number of the canvas tells: nothing drawn over them is
        // taken for what was there before.
        layer.content = FreshNumber();
        layer.size = size;
        layer.area = target.Rect();
        layer.unread = layers.HeldPictures();
        return layer;
    }

    // A window that shows a bitmap's last frame lends the bitmap its pixels back while the
    // bitmap draws its next frame over them in tiles: shared, the frame would go into a copy
    // brought up to date first, and the window would compare the two. Returns the content the
    // window showed, when it lent them.
    std::optional<std::uint64_t> LendPixels(Impl& source)
    {
        if (holdsFrames || layers.HoldsUntilRead() || !source.frame.Holding() ||
            !target.SharesPixelsWith(source.target)) {
            return std::nullopt;
        }
        const std::optional<std::uint64_t> shown = layers.ShownWhole(source.target.Id(), target);
        if (!shown || !source.target.RedrawsTilesOf(*shown)) {
            return std::nullopt;
        }
        target.Lend();
        return shown;
    }

    // The number of the pixels as they are, for a canvas that copies them.
    std::uint64_t Look()
    {
        Compose();
        Sync();
        return target.Look();
    }

    // Rectangle and Ellipse: a held shape's area is worked out from its spans.
    void DrawShape(DrawingCall call)
    {
        StartDrawing();
        const QRegion area = frame.Holding() ? ShapeArea(call, target.Rect().size()) : QRegion();
        Draw(std::move(call), area);
    }

    // Draws the call, or holds it with the frame held, as writing within the area.
    template <typename Area>
    void Draw(DrawingCall call, const Area& area)
    {
        if (frame.Holding()) {
            frame.Hold(std::move(call), area, target);
        } else {
            DrawAtOnce(call, nullptr, target);
        }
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
    const QRgb pixel = ToPixel(Brush.Color);
    const QRect area =
        Cut(rect.Left, rect.Top, rect.Right, rect.Bottom, whole.width(), whole.height());
    if (!whole.isEmpty() && area == whole) {
        if (impl.holdsFrames && impl.frame.StartsAt(whole.size())) {
            impl.frame.Start(pixel, impl.target);
        } else {
            impl.frame.Drop();
            impl.target.FillWhole(pixel);
        }
        return;
    }
    DrawingCall call;
    call.kind = CallKind::FillBox;
    call.number = CallNumber({Part(CallKind::FillBox), Part(rect.Left), Part(rect.Top),
                              Part(rect.Right), Part(rect.Bottom), pixel});
    call.x1 = rect.Left;
    call.y1 = rect.Top;
    call.x2 = rect.Right;
    call.y2 = rect.Bottom;
    call.colour = pixel;
    impl.Draw(std::move(call), area);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    impl_->DrawShape(Shape(CallKind::Rectangle, x1, y1, x2, y2, Pen, Brush));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    impl_->DrawShape(Shape(CallKind::Ellipse, x1, y1, x2, y2, Pen, Brush));
}

TCanvas::PixelRef& TCanvas::PixelRef::operator=(TColor color)
{
    Impl& impl = *canvas_.impl_;
    impl.StartDrawing();
    const QRect bounds = impl.target.Rect();
    if (x_ < 0 || y_ < 0 || x_ >= bounds.width() || y_ >= bounds.height()) {
        return *this;
    }
    const QRgb colour = ToPixel(color);
    // The game's stars and explosions hold a thousand pixels a frame: held the short way.
    if (impl.frame.Holding()) {
        impl.frame.HoldPixel(x_, y_, colour, impl.target);
        return *this;
    }
    DrawAtOnce(PixelCall(x_, y_, colour), nullptr, impl.target);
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
    DrawingCall call;
    call.kind = CallKind::Line;
    call.x1 = impl.penX;
    call.y1 = impl.penY;
    call.x2 = x;
    call.y2 = y;
    call.pen = ToPixel(Pen.Color);
    call.penWidth = Pen.Width;
    call.number = CallNumber({Part(CallKind::Line), Part(call.x1), Part(call.y1), Part(x), Part(y),
                              call.pen, Part(Pen.Width)});
    impl.penX = x;
    impl.penY = y;
    const QRect area = impl.frame.Holding() ? LineArea(call, impl.target.Rect().size()) : QRect();
    impl.Draw(std::move(call), area);
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    Impl& impl = *impl_;
    impl.StartDrawing();
    DrawingCall call;
    call.kind = CallKind::Text;
    call.text = RenderedText(text, FontPixelSize(Font.Size));
    call.colour = ToPixel(Font.Color);
    call.brush = ToPixel(Brush.Color);
    call.brushClear = Brush.Style == bsClear;
    call.x1 = x;
    call.y1 = y;
    call.number =
        CallNumber({Part(CallKind::Text), Part(x), Part(y), std::hash<std::string>{}(text),
                    Part(Font.Size), call.colour, Part(Brush.Style), call.brush});
    if (impl.frame.Holding()) {
        const QRect area = CutTo(x, y, std::int64_t{x} + call.text->width,
                                 std::int64_t{y} + call.text->height, impl.target.Rect());
        impl.frame.Hold(std::move(call), area, impl.target);
        return;
    }
    DrawAtOnce(call, nullptr, impl.target);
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
    // A window's canvas while the window is hidden (a canvas that holds pictures but no frames):
    // a bitmap drawn over the whole of it is held as the pictures the bitmap holds, without
    // drawing them, so a menu that draws its bitmap on its hidden window every tick draws it
    // only once the window shows.
    const bool windowHidden = !impl_->holdsFrames && impl_->layers.HoldsUntilRead();
    const bool overWhole =
        x == 0 && y == 0 && !graphic.Transparent && source.target.Rect() == impl_->target.Rect();
    if (windowHidden && overWhole) {
        std::optional<PictureLayer> unread = source.Unread(impl_->target.Rect().size());
        if (unread && impl_->layers.TakesAsLayer(*unread, impl_->target)) {
            impl_->target.Changed(
                impl_->layers.Add(std::move(*unread), source.target, impl_->target));
            return;
        }
    }
    PictureLayer layer;
    layer.canvas = source.target.Id();
    const std::optional<std::uint64_t> lentFor =
        overWhole && DrawingShortcuts() ? impl_->LendPixels(source) : std::nullopt;
    layer.content = source.Look();
    if (lentFor) {
        if (const QRegion* exact = source.target.ExactChangeSince(*lentFor)) {
            layer.exact = *exact;
        }
    }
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
        // The picture's bottom-left pixel is its see-through colour.
        layer.transparentPixel = picture.pixel(0, picture.height() - 1) & RGB_MASK;
    }
    layer.area = CutTo(x, y, std::int64_t{x} + picture.width(), std::int64_t{y} + picture.height(),
                       impl_->target.Rect());
    if (layer.area.isEmpty()) {
        return;
    }
    DrawingCall call;
    call.kind = CallKind::Picture;
    call.number = CallNumber({Part(CallKind::Picture), layer.canvas, layer.content, Part(x),
                              Part(y), Part(layer.transparent), layer.transparentPixel});
    if (impl_->frame.Holding()) {
        if (!impl_->layers.TakesAsLayer(layer, impl_->target)) {
            impl_->frame.HoldPicture(std::move(call), std::move(layer), impl_->target);
            return;
        }
        impl_->frame.Draw(impl_->target);
    }
    // Layers report only where they differ from the last ones; a picture drawn at once is
    // told by its number.
    if (impl_->layers.TakesAsLayer(layer, impl_->target)) {
        impl_->target.Changed(impl_->layers.Add(std::move(layer), source.target, impl_->target));
        return;
    }
    impl_->target.Drew(impl_->layers.Add(std::move(layer), source.target, impl_->target),
                       call.number);
}

void TCanvas::SetOnChange(std::function<void(const QRegion& changed)> onChange)
{
    impl_->target.OnChange = std::move(onChange);
}

const QImage& TCanvas::Image() const
{
    impl_->Compose();
    return impl_->target.Image();
}

void TCanvas::HoldPictures(bool hold)
{
    if (impl_->holdsFrames) {
        return;
    }
    if (!hold) {
        impl_->Compose();
    }
    impl_->layers.HoldUntilRead(hold);
}
