#include "platform/drawing/FrameDifference.h"

#include "platform/drawing/ChangedTiles.h"
#include "platform/drawing/DamageRects.h"

#include <algorithm>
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

// Adds the boxes of differing pixels of one candidate rectangle, tile by tile.
void DifferencesIn(const QImage& before, const QImage& after, const QRect& rect,
                   const ChangedTiles* rows, std::vector<TileBox>& tiles,
                   std::vector<std::uint16_t>& looked, std::vector<QRect>& boxes)
{
    const int firstColumn = rect.left() / kTile;
    const int lastColumn = rect.right() / kTile;
    const int columns = lastColumn - firstColumn + 1;
    tiles.resize(static_cast<std::size_t>(columns));
    looked.resize(static_cast<std::size_t>(columns));
    for (int bandTop = rect.top(); bandTop <= rect.bottom();) {
        const int bandBottom = std::min(rect.bottom(), (bandTop / kTile + 1) * kTile - 1);
        std::fill(tiles.begin(), tiles.end(), TileBox{});
        // The rows of each tile to look at: the marked ones, or all of an unmarked tile.
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::uint16_t marked = rows != nullptr ? rows->Rows(bandTop / kTile, column) : 0;
            looked[static_cast<std::size_t>(column - firstColumn)] = marked != 0 ? marked : 0xFFFF;
        }
        for (int y = bandTop; y <= bandBottom; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            const int rowInTile = y % kTile;
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (((looked[static_cast<std::size_t>(column - firstColumn)] >> rowInTile) & 1) ==
                    0) {
                    continue;
                }
                const int left = std::max(rect.left(), column * kTile);
                const int right = std::min(rect.right(), column * kTile + kTile - 1);
                const auto bytes = static_cast<std::size_t>(right - left + 1) * sizeof(QRgb);
                if (std::memcmp(a + left, b + left, bytes) == 0) {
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
                TileBox& tile = tiles[static_cast<std::size_t>(column - firstColumn)];
                tile.left = std::min(tile.left, first);
                tile.right = std::max(tile.right, last);
                tile.top = tile.top < 0 ? y : tile.top;
                tile.bottom = y;
            }
        }
        for (const TileBox& tile : tiles) {
            if (tile.right >= 0) {
                boxes.emplace_back(QPoint(tile.left, tile.top), QPoint(tile.right, tile.bottom));
            }
        }
        bandTop = bandBottom + 1;
    }
}

} // namespace

QRegion FrameDifference(const QImage& before, const QImage& after, const QRegion& candidates,
                        const ChangedTiles* rows)
{
    const QRect bounds = after.rect();
    if (rows != nullptr && rows->Size() != after.size()) {
        rows = nullptr;
    }
    std::vector<TileBox> tiles;
    std::vector<std::uint16_t> looked;
    std::vector<QRect> boxes;
    for (const QRect& candidate : candidates) {
        const QRect rect = candidate & bounds;
        if (!rect.isEmpty()) {
            DifferencesIn(before, after, rect, rows, tiles, looked, boxes);
        }
    }
    return MergeDamage(boxes);
}
