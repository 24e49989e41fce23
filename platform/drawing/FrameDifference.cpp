#include "platform/drawing/FrameDifference.h"

#include "platform/drawing/ChangedTiles.h"
#include "platform/drawing/DamageRects.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr int kTile = ChangedTiles::kTileSize;

// Two frames' pixels, row by row: rows by the stride rather than by constScanLine, which is a
// call for each of the hundreds of a tile's rows a frame compares.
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

// Adds the boxes of differing pixels of one candidate rectangle, tile by tile: in each tile the
// marked rows, or all rows of an unmarked tile.
void DifferencesIn(const Rows& before, const Rows& after, const QRect& rect,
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
            TileDifference tile;
            while (look != 0) {
                const int y = tileRow * kTile + std::countr_zero(look);
                look &= look - 1;
                tile.Compare(before.Row(y) + left, after.Row(y) + left, y, left, right - left + 1);
            }
            tile.AddTo(boxes);
        }
        bandTop = bandBottom + 1;
    }
}

} // namespace

void TileDifference::AddTo(std::vector<QRect>& boxes)
{
    if (right_ >= 0) {
        boxes.emplace_back(QPoint(left_, top_), QPoint(right_, bottom_));
    }
    *this = TileDifference();
}

QRegion FrameDifference(const QImage& before, const QImage& after, const QRegion& candidates,
                        const ChangedTiles* rows)
{
    const QRect bounds = after.rect();
    if (rows != nullptr && rows->Size() != after.size()) {
        rows = nullptr;
    }
    const Rows beforeRows(before);
    const Rows afterRows(after);
    std::vector<QRect> boxes;
    for (const QRect& candidate : candidates) {
        const QRect rect = candidate & bounds;
        if (!rect.isEmpty()) {
            DifferencesIn(beforeRows, afterRows, rect, rows, boxes);
        }
    }
    return MergeDamage(boxes);
}
