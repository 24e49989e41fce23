#pragma once

#include "platform/drawing/ChangedTiles.h"

#include <QRect>
#include <QRegion>
#include <QSize>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The 16 x 16 tiles of an image that drawing may write, the rest left as they are: a frame drawn
// again is drawn only in the tiles where its calls differ from the last frame's. A bit a tile, a
// word a row of tiles, so images up to 64 tiles (1024 pixels) wide.
class TileClip
{
public:
    static constexpr int kTileShift = ChangedTiles::kTileShift;
    static constexpr int kTileSize = ChangedTiles::kTileSize;
    static constexpr int kMostColumns = 64;

    static bool Fits(QSize size) { return size.width() <= kMostColumns * kTileSize; }

    TileClip() = default;
    // No tile of an image of this size, which Fits.
    explicit TileClip(QSize size);

    QSize Size() const { return size_; }
    bool Empty() const;
    std::size_t Count() const;
    std::size_t TileCount() const { return rows_.size() * static_cast<std::size_t>(columns_); }
    // The tile by its index, counted row of tiles by row of tiles from the top left.
    void Add(std::size_t tile);
    bool HoldsTile(std::size_t tile) const
    {
        const auto columns = static_cast<std::size_t>(columns_);
        return ((rows_[tile / columns] >> (tile % columns)) & 1) != 0;
    }
    bool Holds(int x, int y) const
    {
        return ((rows_[y >> kTileShift] >> (x >> kTileShift)) & 1) != 0;
    }
    // Whether any of the tiles lies within the box.
    bool Meets(const QRect& box) const;
    // The tiles' parts within the box, which lies within the image, as rectangles.
    QRegion RegionWithin(const QRect& box) const;

    // Calls `fill(first, last)` for each run of columns first..last (inclusive) of the span
    // first..last of pixel row y that lies within the tiles.
    template <typename Fill>
    void ForEachRun(int y, int first, int last, Fill fill) const
    {
        std::uint64_t bits = rows_[y >> kTileShift] & ColumnsOf(first, last);
        while (bits != 0) {
            const int runFirst = std::countr_zero(bits);
            const int runEnd = runFirst + std::countr_one(bits >> runFirst);
            fill(std::max(first, runFirst << kTileShift),
                 std::min(last, (runEnd << kTileShift) - 1));
            bits &= runEnd >= kMostColumns ? 0 : ~std::uint64_t{0} << runEnd;
        }
    }

private:
    // The bits of the columns of tiles under pixel columns first..last.
    static std::uint64_t ColumnsOf(int first, int last)
    {
        const int lastColumn = last >> kTileShift;
        const std::uint64_t upTo = lastColumn < kMostColumns - 1
                                       ? (std::uint64_t{2} << lastColumn) - 1
                                       : ~std::uint64_t{0};
        return upTo & (~std::uint64_t{0} << (first >> kTileShift));
    }

    QSize size_;
    int columns_ = 0;
    std::vector<std::uint64_t> rows_;
};
