/*
 * Keeps, for each tile of an image, one bit for every pixel row that changed, and turns the marked
 * tiles into a QRegion. Marks only pile up, through MarkTiles or by merging another set, until
 * Clear. The flag empty_ lets Clear, Region and merging skip the whole array, so it must be false
 * whenever a bit is set.
 */
#include "platform/drawing/ChangedTiles.h"

#include <algorithm>

// Negative sizes count as zero, and a partly covered tile at the edge counts as a tile. The array
// is rounded up to a multiple of kTilesAWord, so it may end in entries that belong to no tile.
ChangedTiles::ChangedTiles(QSize size)
    : size_(size), columns_((std::max(size.width(), 0) + kTileSize - 1) >> kTileShift),
      tileRows_((std::max(size.height(), 0) + kTileSize - 1) >> kTileShift),
      rows_((static_cast<std::size_t>(tileRows_) * static_cast<std::size_t>(columns_) +
             kTilesAWord - 1) /
                kTilesAWord * kTilesAWord,
            0)
{
}

void ChangedTiles::Clear()
{
    if (!empty_) {
        std::fill(rows_.begin(), rows_.end(), 0);
        empty_ = true;
    }
}

void ChangedTiles::MarkAll()
{
    if (columns_ > 0 && tileRows_ > 0) {
        MarkTiles(0, columns_ - 1, 0, tileRows_ - 1, 0, kTileSize - 1);
        empty_ = false;
    }
}

// Only the first and last tile rows are marked in part; those between get all their rows. It
// leaves empty_ alone, so the caller has to clear that flag, as MarkAll does.
void ChangedTiles::MarkTiles(int firstColumn, int lastColumn, int firstRow, int lastRow,
                             int topInTile, int bottomInTile)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::uint16_t rows =
            RowBits(row == firstRow ? topInTile : 0, row == lastRow ? bottomInTile : kTileSize - 1);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            rows_[Tile(row, column)] |= rows;
        }
    }
}

ChangedTiles& ChangedTiles::operator|=(const ChangedTiles& other)
{
    if (other.empty_) {
        return *this;
    }
    // Tiles of another size cannot be matched one to one, so everything counts as changed. An
    // empty set was let through before this and adds nothing, whatever its size.
    if (other.size_ != size_) {
        MarkAll();
        return *this;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i] |= other.rows_[i];
    }
    empty_ = false;
    return *this;
}

QRegion ChangedTiles::Region() const
{
    if (empty_) {
        return {};
    }
    // Runs of marked tiles, row by row; a row whose runs are the ones above it lengthens them.
    std::vector<QRect> rects;
    std::size_t bandStart = 0;
    for (int row = 0; row < tileRows_; ++row) {
        const int top = row * kTileSize;
        const int height = std::min(kTileSize, size_.height() - top);
        const std::size_t rowStart = rects.size();
        for (int column = 0; column < columns_;) {
            if (!Marked(row, column)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns_ && Marked(row, column)) {
                ++column;
            }
            const int left = first * kTileSize;
            rects.emplace_back(left, top, std::min(column * kTileSize, size_.width()) - left,
                               height);
        }
        const std::size_t count = rects.size() - rowStart;
        // The band is the group of runs that the row above ended with. If rows 0 and 1 both have
        // columns 2 to 4 marked, the second rectangle is dropped and the first made longer;
        // bandStart stays, so row 2 can lengthen it again.
        const bool sameAsBand = count > 0 && count == rowStart - bandStart &&
                                std::equal(rects.begin() + static_cast<std::ptrdiff_t>(bandStart),
                                           rects.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                           rects.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                           [](const QRect& above, const QRect& here) {
                                               return above.left() == here.left() &&
                                                      above.right() == here.right() &&
                                                      above.bottom() + 1 == here.top();
                                           });
        if (sameAsBand) {
            for (std::size_t i = bandStart; i < rowStart; ++i) {
                // QRect's bottom is the last row inside it, hence the - 1.
                rects[i].setBottom(top + height - 1);
            }
            rects.resize(rowStart);
        } else {
            bandStart = rowStart;
        }
    }
    QRegion region;
    // setRects takes the list as given and needs it sorted by top, then left, without overlaps or
    // touching neighbours in a band, which the loops above provide.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
