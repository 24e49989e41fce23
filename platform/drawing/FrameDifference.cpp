#include "platform/drawing/FrameDifference.h"

#include "platform/drawing/ChangedTiles.h"
#include "platform/drawing/DamageRects.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int kTile = ChangedTiles::kTileSize;

// The differing pixels of one tile's part of a candidate rectangle: columns and rows.
struct TileBox
{
    int left = std::numeric_limits<int>::max();
    int right = -1;
    int top = -1;
    int bottom = -1;
};

// Whether pixels first..last of two rows differ: every pixel looked at, without a branch, so
// that the loop compares several at a time; a tile's row is a few of them.
bool RowsDiffer(const QRgb* a, const QRgb* b, int first, int last)
{
    QRgb differ = 0;
    for (int x = first; x <= last; ++x) {
        differ |= a[x] ^ b[x];
    }
    return differ != 0;
}

// The next frame's pixels, row by row: rows by the stride rather than by constScanLine, which
// is a call for each of the hundreds of a tile's rows a frame compares.
struct Rows
{
    explicit Rows(const QImage& image)
        : bits(image.constBits()), stride(static_cast<std::size_t>(image.bytesPerLine()))
    {
    }
    const QRgb* Row(int y) const
    {
        return reinterpret_cast<const QRgb*>(bits + static_cast<std::size_t>(y) * stride);
    }
    const uchar* bits;
    std::size_t stride;
};

// Copies the differing pixels of one candidate rectangle and adds their boxes, tile by tile: in
// each tile the marked rows, or all rows of an unmarked tile. A row is copied as soon as it is
// found to differ, while both frames' rows are at hand.
void DifferencesIn(PixelSurface& shown, const Rows& next, const QRect& rect,
                   const ChangedTiles* rows, std::vector<QRect>& boxes)
{
    const int firstColumn = rect.left() / kTile;
    const int lastColumn = rect.right() / kTile;
    for (int bandTop = rect.top(); bandTop <= rect.bottom();) {
        const int tileRow = bandTop / kTile;
        const int bandBottom = std::min(rect.bottom(), (tileRow + 1) * kTile - 1);
        // The band's rows within the tile's: bits bandTop..bandBottom of the tile.
        const std::uint32_t inBand =
            ((2U << (bandBottom % kTile)) - 1) & ~((1U << (bandTop % kTile)) - 1);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::uint16_t marked = rows != nullptr ? rows->Rows(tileRow, column) : 0;
            std::uint32_t look = (marked != 0 ? marked : 0xFFFFU) & inBand;
            const int left = std::max(rect.left(), column * kTile);
            const int right = std::min(rect.right(), column * kTile + kTile - 1);
            TileBox tile;
            while (look != 0) {
                const int y = tileRow * kTile + std::countr_zero(look);
                look &= look - 1;
                QRgb* a = shown.Row(y);
                const QRgb* b = next.Row(y);
                if (!RowsDiffer(a, b, left, right)) {
                    continue;
                }
                int first = left;
                while (a[first] == b[first]) {
                    ++first;
                }
                int last = right;
                while (a[last] == b[last]) {
                    --last;
                }
                std::memcpy(a + first, b + first,
                            static_cast<std::size_t>(last - first + 1) * sizeof(QRgb));
                tile.left = std::min(tile.left, first);
                tile.right = std::max(tile.right, last);
                tile.top = tile.top < 0 ? y : tile.top;
                tile.bottom = y;
            }
            if (tile.right >= 0) {
                shown.Wrote(tile.left, tile.top, tile.right, tile.bottom);
                boxes.emplace_back(QPoint(tile.left, tile.top), QPoint(tile.right, tile.bottom));
            }
        }
        bandTop = bandBottom + 1;
    }
}

} // namespace

QRegion CopyFrameDifference(PixelSurface& shown, const QImage& next, const QRegion& candidates,
                            const ChangedTiles* rows)
{
    const QRect bounds = next.rect();
    if (rows != nullptr && rows->Size() != next.size()) {
        rows = nullptr;
    }
    const Rows nextRows(next);
    std::vector<QRect> boxes;
    for (const QRect& candidate : candidates) {
        const QRect rect = candidate & bounds;
        if (!rect.isEmpty()) {
            DifferencesIn(shown, nextRows, rect, rows, boxes);
        }
    }
    return MergeDamage(boxes);
}
