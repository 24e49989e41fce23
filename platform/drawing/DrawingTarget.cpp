#include "platform/drawing/DrawingTarget.h"

#include "platform/DrawingShortcuts.h"
#include "platform/drawing/DamageRects.h"
#include "platform/drawing/FrameDifference.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

// Copies `count` pixels of a row to `keptAt`, unless null, and fills them with the colour.
void KeepAndFill(QRgb* row, std::size_t count, QRgb colour, QRgb* keptAt)
{
    if (keptAt != nullptr) {
        std::copy_n(row, count, keptAt);
    }
    std::fill_n(row, count, colour);
}

} // namespace

DrawingTarget::DrawingTarget(QImage* image) : image_(image), knownKey_(image->cacheKey()) {}

bool DrawingTarget::ChangedElsewhere(qint64 key)
{
    knownKey_ = key;
    Changed(image_->rect());
    return true;
}

bool DrawingTarget::CatchUpSpare(const ChangedTiles* filledNext)
{
    QImage& image = *image_;
    if (!spareContent_ || !spare_.isDetached() || spare_.size() != image.size() ||
        spare_.format() != image.format() || spare_.bytesPerLine() != image.bytesPerLine() ||
        !HoldsRgbPixels(image)) {
        return false;
    }
    // The spare holds an older frame: only the rows of tiles that changed since need copying,
    // and of those only the ones not filled next (a sprite on the move changes the same tiles
    // frame after frame). Rows by the stride rather than by scanLine, which checks for sharing
    // at every call: a frame copies hundreds of a tile's rows.
    const auto bytesPerPixel = static_cast<std::size_t>(image.depth() / 8);
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    uchar* const to = spare_.bits();
    const uchar* const from = image.constBits();
    const ChangedTiles* changed = changes_.TilesSince(*spareContent_, image.size());
    if (changed == nullptr) {
        std::memcpy(to, from, stride * static_cast<std::size_t>(image.height()));
    } else {
        changed->ForEachRowOutside(filledNext, [&](int y, int left, int right) {
            const std::size_t at = static_cast<std::size_t>(y) * stride +
                                   static_cast<std::size_t>(left) * bytesPerPixel;
            std::memcpy(to + at, from + at,
                        static_cast<std::size_t>(right - left + 1) * bytesPerPixel);
        });
    }
    spareContent_ = Look();
    std::swap(image, spare_);
    knownKey_ = image.cacheKey();
    return true;
}

void DrawingTarget::KeepAsSpare()
{
    spare_ = *image_;
    spareContent_ = Look();
}

PixelSurface DrawingTarget::WritableOver(const ChangedTiles* filledNext)
{
    QImage& image = *image_;
    if (knownKey_ != pixels_.key || !image.isDetached()) {
        // Still shown elsewhere: written in the spare brought up to date, or in a copy, which
        // leaves the pixels shown elsewhere as the spare of the next time.
        if (!image.isDetached() && !CatchUpSpare(filledNext) && HoldsRgbPixels(image)) {
            KeepAsSpare();
        }
        MakeWritable(image);
        const bool empty = image.width() == 0 || image.height() == 0;
        pixels_.bits = empty ? nullptr : image.bits();
        pixels_.key = knownKey_ = image.cacheKey();
        pixels_.stride = image.bytesPerLine();
        pixels_.width = empty ? 0 : image.width();
        pixels_.height = empty ? 0 : image.height();
    }
    return PixelSurface(pixels_.bits, pixels_.stride, pixels_.width, pixels_.height);
}

void DrawingTarget::TakeWholeImage()
{
    QImage& image = *image_;
    if (image.isNull() || image.isDetached()) {
        return;
    }
    // The frame given up is numbered, so that a later write can bring it up to date.
    const std::uint64_t content = Look();
    if (spare_.size() == image.size() && spare_.format() == image.format() && spare_.isDetached()) {
        std::swap(image, spare_);
    } else {
        spare_ = image;
        image = QImage(spare_.size(), spare_.format());
    }
    spareContent_ = content;
    knownKey_ = image.cacheKey();
}

void DrawingTarget::Share(const QImage& pixels)
{
    *image_ = pixels;
    knownKey_ = image_->cacheKey();
    lent_ = false;
}

bool DrawingTarget::SharesPixelsWith(const DrawingTarget& other) const
{
    return !image_->isNull() && image_->constBits() == other.image_->constBits();
}

void DrawingTarget::Lend()
{
    lentSize_ = image_->size();
    *image_ = QImage();
    knownKey_ = image_->cacheKey();
    lent_ = true;
}

void DrawingTarget::DropHeldFrame()
{
    if (held_.active) {
        held_.active = false;
        recipes_.Lost();
    }
}

void DrawingTarget::FillWhole(QRgb colour)
{
    DropHeldFrame();
    const bool shortcuts = DrawingShortcuts();
    const bool onlyDrawnSince =
        filled_ && fillColour_ == colour && sinceFill_.Size() == image_->size();
    if (shortcuts) {
        TakeWholeImage();
    }
    // Qt's own fill clears a whole frame at twice the speed of a plain loop.
    image_->fill(colour);
    knownKey_ = image_->cacheKey();
    if (onlyDrawnSince) {
        if (!sinceFill_.Empty()) {
            ++writes_;
            if (!changedWhole_) {
                changes_.Changed(sinceFill_);
            }
            if (OnChange) {
                OnChange(sinceFill_.Region());
            }
        }
    } else {
        Changed(image_->rect());
    }
    recipes_.Filled(image_->size(), colour);
    filled_ = true;
    fillColour_ = colour;
    if (sinceFill_.Size() == image_->size()) {
        sinceFill_.Clear();
    } else {
        sinceFill_ = ChangedTiles(image_->size());
    }
}

void DrawingTarget::HoldFrame(QRgb colour)
{
    // The pixels as they are keep their recipes under their number, for the held frame's to be
    // told from; a frame held in place of another still replaces the same pixels.
    if (!held_.active) {
        held_.before = Look();
        held_.active = true;
    }
    held_.colour = colour;
    held_.planned = false;
    const QSize size = image_->size();
    if (held_.drawn.Size() == size) {
        held_.drawn.Clear();
    } else {
        held_.drawn = ChangedTiles(size);
    }
    recipes_.Filled(size, colour);
}

void DrawingTarget::Held(const QRect& area, std::uint64_t call)
{
    if (!area.isEmpty()) {
        recipes_.Drew(area, call, image_->size());
        held_.drawn.Mark(area);
        held_.planned = false;
    }
}

void DrawingTarget::Held(const QRegion& area, std::uint64_t call)
{
    for (const QRect& rect : area) {
        Held(rect, call);
    }
}

void DrawingTarget::PlanRedraw()
{
    if (held_.planned) {
        return;
    }
    held_.planned = true;
    const QSize size = image_->size();
    held_.clip = TileClip(size);
    // A frame that differs in most tiles is drawn whole: filling it tile by tile, and bringing
    // a spare up to date first, would cost more than drawing it anew. So is a frame over pixels
    // that their owner changed another way.
    held_.inTiles = !Sync() && TileClip::Fits(size) &&
                    recipes_.AddDiffering(held_.before, held_.clip) &&
                    held_.clip.Count() * 2 <= held_.clip.TileCount();
}

bool DrawingTarget::RedrawsTilesOf(std::uint64_t content)
{
    if (!held_.active || held_.before != content) {
        return false;
    }
    PlanRedraw();
    return held_.inTiles;
}

std::optional<PixelSurface> DrawingTarget::RedrawHeld()
{
    PlanRedraw();
    held_.active = false;
    held_.planned = false;
    held_.inPlace = false;
    exact_.known = false;
    if (!held_.inTiles) {
        // The recipes are the held frame's, not the pixels': none is known until the fill.
        recipes_.Lost();
        FillWhole(held_.colour);
        return std::nullopt;
    }
    // A tile drawn again changes where the last frame drew in it and where this one draws: the
    // rest of the tile stays the fill's colour. Without the last frame's rows, the whole tile.
    const QSize size = image_->size();
    const bool lastRowsKnown = filled_ && fillColour_ == held_.colour && sinceFill_.Size() == size;
    held_.changed = held_.drawn;
    if (lastRowsKnown) {
        held_.changed |= sinceFill_;
    } else {
        held_.changed.MarkAll();
    }
    held_.changed.UnmarkUnless([&](std::size_t tile) { return held_.clip.HoldsTile(tile); });
    if (held_.clip.Empty()) {
        return PixelSurface(nullptr, 0, 0, 0);
    }
    // Pixels of its own are drawn over in place, the rows filled kept as they were, which tell
    // where the frame changed them without another copy to compare with.
    held_.inPlace = image_->isDetached() && HoldsRgbPixels(*image_);
    PixelSurface surface = WritableOver(&held_.changed);
    surface.ClipTo(&held_.clip);
    // Outside the changed rows a tile is the fill's colour in both frames already. A frame
    // fills a couple of thousand rows, most of them a tile's whole width: those are kept and
    // filled in steps of a known length.
    std::vector<QRgb>& kept = held_.rowsBefore;
    std::size_t used = 0;
    const QRgb colour = held_.colour;
    // Where the next `count` pixels kept go; none when the rows are not kept.
    const auto keptAt = [&, keep = held_.inPlace](std::size_t count) -> QRgb* {
        if (!keep) {
            return nullptr;
        }
        if (used + count > kept.size()) {
            kept.resize(std::max(2 * kept.size(), used + count));
        }
        QRgb* const at = kept.data() + used;
        used += count;
        return at;
    };
    held_.changed.ForEachRow([&](int y, int left, int right) {
        QRgb* const row = surface.Row(y) + left;
        const auto width = static_cast<std::size_t>(right - left) + 1;
        KeepAndFill(row, width, colour, keptAt(width));
    });
    return surface;
}

void DrawingTarget::RedrewHeld()
{
    knownKey_ = image_->cacheKey();
    if (!held_.clip.Empty()) {
        ++writes_;
        if (!changedWhole_) {
            changes_.Changed(held_.changed);
        }
        if (OnChange) {
            OnChange(held_.changed.Region());
        }
    }
    filled_ = true;
    fillColour_ = held_.colour;
    std::swap(sinceFill_, held_.drawn);
    if (held_.clip.Empty() || held_.inPlace) {
        exact_.known = true;
        exact_.from = held_.before;
        exact_.writes = writes_;
        exact_.region = held_.clip.Empty() ? QRegion() : ChangeFromRowsBefore();
    }
}

QRegion DrawingTarget::ChangeFromRowsBefore() const
{
    const QImage& image = *image_;
    const uchar* const bits = image.constBits();
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    std::vector<QRect> boxes;
    TileDifference tile;
    // The rows come tile by tile, each tile's rows together.
    QPoint tileAt(-1, -1);
    const QRgb* before = held_.rowsBefore.data();
    held_.changed.ForEachRow([&](int y, int left, int right) {
        const QPoint at(left >> ChangedTiles::kTileShift, y >> ChangedTiles::kTileShift);
        if (at != tileAt) {
            tile.AddTo(boxes);
            tileAt = at;
        }
        const auto* row =
            reinterpret_cast<const QRgb*>(bits + static_cast<std::size_t>(y) * stride);
        const int count = right - left + 1;
        tile.Compare(before, row + left, y, left, count);
        before += count;
    });
    tile.AddTo(boxes);
    return MergeDamage(boxes);
}

const QRegion* DrawingTarget::ExactChangeSince(std::uint64_t content) const
{
    const bool holds = exact_.known && exact_.from == content && exact_.writes == writes_;
    return holds ? &exact_.region : nullptr;
}

void DrawingTarget::Changed(const QRect& area)
{
    DropHeldFrame();
    if (!area.isEmpty()) {
        recipes_.Lost();
        Noted(area);
    }
}

void DrawingTarget::Changed(const QRegion& area)
{
    DropHeldFrame();
    if (!area.isEmpty()) {
        recipes_.Lost();
        Noted(area);
    }
}

void DrawingTarget::Drew(const QRect& area, std::uint64_t call)
{
    DropHeldFrame();
    if (!area.isEmpty()) {
        recipes_.Drew(area, call, image_->size());
        Noted(area);
    }
}

void DrawingTarget::Drew(const QRegion& area, std::uint64_t call)
{
    DropHeldFrame();
    if (!area.isEmpty()) {
        recipes_.Drew(area, call, image_->size());
        Noted(area);
    }
}

void DrawingTarget::Noted(const QRect& area)
{
    ++writes_;
    const QSize size = image_->size();
    if (!changedWhole_) {
        changes_.Changed(area, size);
        changedWhole_ = area == image_->rect();
    }
    if (filled_) {
        if (sinceFill_.Size() == size) {
            sinceFill_.Mark(area);
        } else {
            // The image was resized: no longer the colour of the fill.
            filled_ = false;
        }
    }
    if (OnChange) {
        OnChange(QRegion(area));
    }
}

void DrawingTarget::Noted(const QRegion& area)
{
    ++writes_;
    const QSize size = image_->size();
    const bool sameSize = sinceFill_.Size() == size;
    for (const QRect& rect : area) {
        if (!changedWhole_) {
            changes_.Changed(rect, size);
            changedWhole_ = rect == image_->rect();
        }
        if (filled_ && sameSize) {
            sinceFill_.Mark(rect);
        }
    }
    filled_ = filled_ && sameSize;
    if (OnChange) {
        OnChange(area);
    }
}

std::uint64_t DrawingTarget::Look()
{
    changedWhole_ = false;
    const std::uint64_t content = changes_.Look();
    recipes_.Keep(content);
    return content;
}

QRegion DrawingTarget::ChangedSince(std::uint64_t content) const
{
    return changes_.ChangedSince(content, image_->rect());
}

const ChangedTiles* DrawingTarget::TilesSince(std::uint64_t content) const
{
    return changes_.TilesSince(content, image_->size());
}
