/*
 * Keeps a set of tiles as one 64-bit word for each row of tiles, the lowest bit being the leftmost
 * tile. Pixel boxes are turned into tile rows and a mask of columns, so a whole row is tested at
 * once. Row numbers are not checked, so boxes must lie within the image.
 */
#include "platform/drawing/TileClip.h"

TileClip::TileClip(QSize size)
    : size_(size), columns_((std::max(size.width(), 0) + kTileSize - 1) >> kTileShift),
      rows_(static_cast<std::size_t>((std::max(size.height(), 0) + kTileSize - 1) >> kTileShift), 0)
{
}

bool TileClip::Empty() const
{
    return std::all_of(rows_.begin(), rows_.end(), [](std::uint64_t row) { return row == 0; });
}

std::size_t TileClip::Count() const
{
    std::size_t count = 0;
    for (const std::uint64_t row : rows_) {
        count += static_cast<std::size_t>(std::popcount(row));
    }
    return count;
}

void TileClip::Add(std::size_t tile)
{
    // With 7 columns, tile 16 is bit 2 of row 2.
    const auto columns = static_cast<std::size_t>(columns_);
    rows_[tile / columns] |= std::uint64_t{1} << (tile % columns);
}

bool TileClip::Meets(const QRect& box) const
{
    if (box.isEmpty()) {
        return false;
    }
    const std::uint64_t columns = ColumnsOf(box.left(), box.right());
    const int lastRow = box.bottom() >> kTileShift;
    for (int row = box.top() >> kTileShift; row <= lastRow; ++row) {
        if ((rows_[static_cast<std::size_t>(row)] & columns) != 0) {
            return true;
        }
    }
    return false;
}

QRegion TileClip::RegionWithin(const QRect& box) const
{
    QRegion region;
    if (box.isEmpty()) {
        return region;
    }
    for (int top = box.top(); top <= box.bottom();) {
        // Setting the low bits gives the last pixel row of this row of tiles: with 16-pixel tiles,
        // 20 gives 31 and the next pass starts at 32. The runs are the same throughout such a
        // band, so they are looked up once.
        const int bottom = std::min(box.bottom(), (top | (kTileSize - 1)));
        ForEachRun(top, box.left(), box.right(), [&](int first, int last) {
            region += QRect(QPoint(first, top), QPoint(last, bottom));
        });
        top = bottom + 1;
    }
    return region;
}
