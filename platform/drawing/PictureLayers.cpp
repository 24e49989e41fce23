#include "platform/drawing/PictureLayers.h"

#include "platform/DrawingShortcuts.h"
#include "platform/drawing/FrameDifference.h"

#include <cstring>
#include <utility>

namespace {

// A canvas holds back no more pictures than this before it draws them.
constexpr std::size_t kMostHeldPictures = 64;

bool CoversAll(const PictureLayer& layer, const DrawingTarget& target)
{
    return !layer.transparent && layer.area == target.Rect();
}

bool SameDrawing(const PictureLayer& a, const PictureLayer& b)
{
    return a.canvas == b.canvas && a.x == b.x && a.y == b.y && a.size == b.size &&
           a.transparent == b.transparent &&
           (!a.transparent || a.transparentPixel == b.transparentPixel);
}

// Columns first..last of the layer's row at canvas row y, into the same columns of the surface.
void CopyRowPart(PixelSurface& surface, const PictureLayer& layer, int y, int first, int last)
{
    const std::int64_t count = std::int64_t{last} - first + 1;
    const auto* from = reinterpret_cast<const QRgb*>(layer.pixels.constScanLine(
                           static_cast<int>(std::int64_t{y} - layer.y))) +
                       (std::int64_t{first} - layer.x);
    QRgb* to = surface.Row(y) + first;
    if (!layer.transparent) {
        std::memmove(to, from, static_cast<std::size_t>(count) * sizeof(QRgb));
        return;
    }
    // A local copy: the rows written could, for all the compiler knows, hold the layer itself.
    const QRgb transparentPixel = layer.transparentPixel;
    // A choice rather than a branch, so that the loop runs several pixels at a time.
    for (std::int64_t i = 0; i < count; ++i) {
        const QRgb pixel = from[i];
        to[i] = (pixel & RGB_MASK) == transparentPixel ? to[i] : pixel | ~RGB_MASK;
    }
}

// The pixels of a layer whose pictures were not drawn when it was taken.
QImage DrawnFrom(const std::vector<PictureLayer>& pictures, QSize size)
{
    QImage pixels(size, QImage::Format_RGB32);
    PixelSurface surface(pixels.bits(), pixels.bytesPerLine(), size.width(), size.height());
    for (const PictureLayer& picture : pictures) {
        DrawPicture(surface, picture, picture.area);
    }
    return pixels;
}

} // namespace

void DrawPicture(PixelSurface& surface, const PictureLayer& layer, const QRect& within)
{
    const QRect area = layer.area & within;
    if (area.isEmpty()) {
        return;
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (const TileClip* clip = surface.Clip()) {
            clip->ForEachRun(y, area.left(), area.right(), [&](int first, int last) {
                CopyRowPart(surface, layer, y, first, last);
                surface.Wrote(first, y, last, y);
            });
        } else {
            CopyRowPart(surface, layer, y, area.left(), area.right());
        }
    }
    if (surface.Clip() == nullptr) {
        surface.Wrote(area.left(), area.top(), area.right(), area.bottom());
    }
}

QRegion PictureLayers::ChangeAt(std::size_t index, PictureLayer& layer,
                                const DrawingTarget& source) const
{
    // Pictures not drawn yet are pixels that no content number tells.
    if (!showsLayers_ || index >= shown_.size() || !layer.unread.empty()) {
        return layer.area;
    }
    const PictureLayer& before = shown_[index];
    if (!SameDrawing(before, layer)) {
        return QRegion(before.area) | layer.area;
    }
    // The same pixels drawn the same way again, as a menu lays its background and buttons every
    // tick: nothing to look up in the picture's record of changes.
    if (before.content == layer.content) {
        return {};
    }
    if (layer.x == 0 && layer.y == 0) {
        if (const ChangedTiles* tiles = source.TilesSince(before.content)) {
            layer.changeRows = *tiles;
            source.LeaveOutUnchanged(before.content, layer.content, *layer.changeRows);
            return layer.changeRows->Region() & layer.area;
        }
    }
    return source.ChangedSince(before.content).translated(layer.x, layer.y) & layer.area;
}

bool PictureLayers::TakesAsLayer(const PictureLayer& layer, const DrawingTarget& target) const
{
    return DrawingShortcuts() && (CoversAll(layer, target) || !held_.empty());
}

QRegion PictureLayers::Add(PictureLayer layer, const DrawingTarget& source, DrawingTarget& target)
{
    const bool shortcuts = DrawingShortcuts();
    const bool asLayer = TakesAsLayer(layer, target);
    if (CoversAll(layer, target)) {
        // Whatever was held is hidden under it, and never drawn.
        held_.clear();
    }
    if (asLayer) {
        layer.change = layer.exact ? *layer.exact : ChangeAt(held_.size(), layer, source);
        held_.push_back(std::move(layer));
        if (!holdUntilRead_ || held_.size() > kMostHeldPictures) {
            return Compose(target);
        }
        return {};
    }
    // On top of what is there, once what is held is drawn.
    if (!held_.empty()) {
        target.Changed(Compose(target));
    }
    if (target.Sync()) {
        showsLayers_ = false;
    }
    showsLayers_ = showsLayers_ && shortcuts;
    PixelSurface surface = target.Writable();
    DrawPicture(surface, layer, layer.area);
    layer.pixels = QImage();
    if (showsLayers_) {
        shown_.push_back(std::move(layer));
    }
    return surface.Written();
}

std::optional<std::uint64_t> PictureLayers::ShownWhole(std::uint64_t canvas,
                                                       const DrawingTarget& target) const
{
    if (!showsLayers_ || !held_.empty() || shown_.size() != 1 || shown_.front().canvas != canvas ||
        !CoversAll(shown_.front(), target)) {
        return std::nullopt;
    }
    return shown_.front().content;
}

std::vector<PictureLayer> PictureLayers::HeldPictures() const
{
    std::vector<PictureLayer> pictures;
    pictures.reserve(held_.size());
    for (const PictureLayer& layer : held_) {
        PictureLayer picture;
        picture.canvas = layer.canvas;
        picture.content = layer.content;
        picture.x = layer.x;
        picture.y = layer.y;
        picture.size = layer.size;
        picture.transparent = layer.transparent;
        picture.transparentPixel = layer.transparentPixel;
        picture.area = layer.area;
        picture.pixels = layer.pixels;
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

QRegion PictureLayers::Compose(DrawingTarget& target)
{
    if (held_.empty()) {
        return {};
    }
    for (PictureLayer& layer : held_) {
        if (!layer.unread.empty()) {
            layer.pixels = DrawnFrom(layer.unread, layer.size);
            layer.unread.clear();
        }
    }
    if (target.Sync()) {
        showsLayers_ = false;
    }
    const QRect whole = target.Rect();
    QRegion area;
    if (!showsLayers_) {
        area = whole;
    } else {
        for (const PictureLayer& layer : held_) {
            area |= layer.change;
        }
        for (std::size_t i = held_.size(); i < shown_.size(); ++i) {
            area |= shown_[i].area;
        }
        area &= whole;
    }
    const PictureLayer& bottom = held_.front();
    const QImage& image = target.Image();
    const bool sameLayout =
        bottom.pixels.size() == image.size() && bottom.pixels.format() == image.format();
    if (held_.size() == 1 && target.Lent()) {
        // The canvas lent its pixels to the picture's, which drew its frame over them in place:
        // they come back, changed where the picture's canvas tells, or anywhere.
        area = bottom.exact && showsLayers_ ? *bottom.exact & whole : QRegion(whole);
        target.Share(bottom.pixels);
    } else if (!area.isEmpty() && held_.size() == 1 && sameLayout) {
        // One picture the size of the canvas: its pixels are shared rather than copied, and
        // what changed is only where they differ from the pixels there now.
        if (DrawingShortcuts()) {
            // The rows tell where to look only while the picture's own changes are all there is.
            const bool rowsTell = showsLayers_ && bottom.changeRows && shown_.size() <= 1;
            area = FrameDifference(image, bottom.pixels, area,
                                   rowsTell ? &*bottom.changeRows : nullptr);
        }
        target.Share(bottom.pixels);
    } else if (!area.isEmpty()) {
        if (area.boundingRect() == whole && area.rectCount() == 1) {
            target.TakeWholeImage();
        }
        PixelSurface surface = target.Writable();
        for (const PictureLayer& layer : held_) {
            for (const QRect& rect : area) {
                DrawPicture(surface, layer, rect);
            }
        }
    }
    for (PictureLayer& layer : held_) {
        layer.pixels = QImage();
        layer.changeRows.reset();
    }
    // The two lists trade places, so that neither is allocated again every frame.
    shown_.swap(held_);
    held_.clear();
    showsLayers_ = true;
    return area;
}
