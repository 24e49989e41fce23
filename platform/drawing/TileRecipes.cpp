/*
 * Gives each 16 x 16 tile of an image a 64-bit value built from the last fill and the calls drawn
 * on it since, so two states can be compared without reading pixels. A fill starts the values,
 * drawing folds into them, and Keep copies them under a content number for later comparison. Equal
 * values are taken to mean equal tiles.
 */
#include "platform/drawing/TileRecipes.h"

#include <algorithm>

namespace {

constexpr int kTile = ChangedTiles::kTileSize;
constexpr int kShift = ChangedTiles::kTileShift;

} // namespace

void TileRecipes::Filled(QSize size, QRgb colour)
{
    if (size != size_) {
        size_ = size;
        // Rounds up so a partly covered tile counts: a width of 100 gives 115 >> 4 = 7 columns.
        columns_ = (std::max(size.width(), 0) + kTile - 1) >> kShift;
        const int rows = (std::max(size.height(), 0) + kTile - 1) >> kShift;
        tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows), 0);
    }
    std::fill(tiles_.begin(), tiles_.end(), MixBits(colour));
    known_ = true;
}

void TileRecipes::Drew(const QRect& area, std::uint64_t call, QSize size)
{
    if (!known_ || area.isEmpty()) {
        return;
    }
    if (size != size_) {
        // Nothing can be recorded or compared again until the next fill.
        known_ = false;
        return;
    }
    // QRect's right and bottom are inclusive: columns 10 to 19 touch tiles 0 and 1. The area must
    // lie within the image, since the indices are not checked.
    const int lastColumn = area.right() >> kShift;
    const int lastRow = area.bottom() >> kShift;
    for (int row = area.top() >> kShift; row <= lastRow; ++row) {
        std::uint64_t* tile = tiles_.data() + static_cast<std::size_t>(row) * columns_;
        for (int column = area.left() >> kShift; column <= lastColumn; ++column) {
            tile[column] = FoldBits(tile[column], call);
        }
    }
}

void TileRecipes::Drew(const QRegion& area, std::uint64_t call, QSize size)
{
    for (const QRect& rect : area) {
        Drew(rect, call, size);
    }
}

void TileRecipes::Keep(std::uint64_t content)
{
    if (!known_ || KeptFor(content) != nullptr) {
        return;
    }
    // The copies form a ring, so the oldest one is overwritten.
    newest_ = (newest_ + 1) % kept_.size();
    kept_[newest_].content = content;
    kept_[newest_].size = size_;
    kept_[newest_].tiles = tiles_;
}

const TileRecipes::Kept* TileRecipes::KeptFor(std::uint64_t content) const
{
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) {
        return kept.content == content && kept.size == size_;
    });
    return found != kept_.end() ? &*found : nullptr;
}

void TileRecipes::LeaveOutUnchanged(std::uint64_t before, std::uint64_t after,
                                    ChangedTiles& tiles) const
{
    const Kept* a = KeptFor(before);
    const Kept* b = KeptFor(after);
    if (a == nullptr || b == nullptr || tiles.Size() != size_) {
        return;
    }
    for (std::size_t i = 0; i < a->tiles.size(); ++i) {
        if (a->tiles[i] == b->tiles[i]) {
            tiles.Unmark(i);
        }
    }
}

// False means the states cannot be compared and the clip is untouched; true with nothing added
// means no tile differs.
bool TileRecipes::AddDiffering(std::uint64_t before, TileClip& clip) const
{
    const Kept* kept = KeptFor(before);
    if (!known_ || kept == nullptr || clip.Size() != size_) {
        return false;
    }
    // Most tiles agree: four are told apart at a time, without a branch for each.
    const std::size_t count = tiles_.size();
    const std::uint64_t* now = tiles_.data();
    const std::uint64_t* then = kept->tiles.data();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        if (((now[i] ^ then[i]) | (now[i + 1] ^ then[i + 1]) | (now[i + 2] ^ then[i + 2]) |
             (now[i + 3] ^ then[i + 3])) == 0) {
            continue;
        }
        for (std::size_t k = i; k < i + 4; ++k) {
            if (now[k] != then[k]) {
                clip.Add(k);
            }
        }
    }
    // The remainder after the groups of four: with 10 tiles, numbers 8 and 9.
    for (; i < count; ++i) {
        if (now[i] != then[i]) {
            clip.Add(i);
        }
    }
    return true;
}
