#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The 16 x 16 tiles of an image that drawing changed, and which of each tile's rows it changed.
// Marking a tile costs the same for a pixel as for a picture, and the marks become a short list
// of rectangles for whoever repaints or copies the pixels: a star and a ship at opposite ends of
// a row stay apart. The rows let whoever compares frames look at a star's row of a tile alone.
class ChangedTiles
{
public:
    static constexpr int kTileShift = 4;
    static constexpr int kTileSize = 1 << kTileShift;

    ChangedTiles() = default;
    explicit ChangedTiles(QSize size);

    QSize Size() const { return size_; }
    // Nothing was marked since the last Clear (an Unmark does not make it so).
    bool Empty() const { return empty_; }
    void Clear();
    void MarkAll();

    // Pixels within the area, which lies within the image, changed. Inline: single pixels come
    // by the hundred thousand.
    void Mark(const QRect& area)
    {
        if (area.isEmpty()) {
            return;
        }
        empty_ = false;
        const int firstColumn = area.left() >> kTileShift;
        const int lastColumn = area.right() >> kTileShift;
        const int firstRow = area.top() >> kTileShift;
        const int lastRow = area.bottom() >> kTileShift;
        if (firstColumn == lastColumn && firstRow == lastRow) {
            rows_[Tile(firstRow, firstColumn)] |=
                RowBits(area.top() & (kTileSize - 1), area.bottom() & (kTileSize - 1));
            return;
        }
        MarkTiles(firstColumn, lastColumn, firstRow, lastRow, area.top() & (kTileSize - 1),
                  area.bottom() & (kTileSize - 1));
    }
    // The one pixel (x, y), within the image, changed.
    void MarkPixel(int x, int y)
    {
        empty_ = false;
        rows_[Tile(y >> kTileShift, x >> kTileShift)] |=
            static_cast<std::uint16_t>(1U << (y & (kTileSize - 1)));
    }
    // Takes the marks off one tile, counted row of tiles by row of tiles from the top left.
    void Unmark(std::size_t tile) { rows_[tile] = 0; }
    // Adds the marks of another record of an image of the same size.
    ChangedTiles& operator|=(const ChangedTiles& other);

    // Calls `row(y, left, right)` for each marked row of each marked tile, with the tile's
    // columns cut to the image (both ends included), row of tiles by row of tiles.
    template <typename Row>
    void ForEachRow(Row row) const
    {
        ForEachRowOutside(nullptr, row);
    }
    // The same, but for the rows that another record of an image of the same size marks.
    template <typename Row>
    void ForEachRowOutside(const ChangedTiles* other, Row row) const
    {
        if (other != nullptr && (other->Empty() || other->size_ != size_)) {
            other = nullptr;
        }
        // Kept apart from the record, which `row` might write as far as the compiler knows.
        const int width = size_.width();
        const int height = size_.height();
        const auto columns = static_cast<std::size_t>(columns_);
        ForEachMarkedTile(other, [&](std::size_t tile, std::uint32_t rows) {
            const int top = static_cast<int>(tile / columns) * kTileSize;
            const int left = static_cast<int>(tile % columns) * kTileSize;
            const int right = std::min(width, left + kTileSize) - 1;
            // The last row of tiles may reach past the image.
            rows &= top + kTileSize <= height ? 0xFFFFU : (1U << (height - top)) - 1;
            for (; rows != 0; rows &= rows - 1) {
                row(top + std::countr_zero(rows), left, right);
            }
        });
    }
    // Takes the marks off every marked tile for which `keep(tile)` is false.
    template <typename Keep>
    void UnmarkUnless(Keep keep)
    {
        ForEachMarkedTile(nullptr, [&](std::size_t tile, std::uint32_t) {
            if (!keep(tile)) {
                Unmark(tile);
            }
        });
    }

    // The marked tiles, cut to the image, as the fewest rows of runs.
    QRegion Region() const;
    // The rows marked in a tile (by its row and column of tiles): bit i for the tile's row i.
    std::uint16_t Rows(int row, int column) const { return rows_[Tile(row, column)]; }

private:
    // Calls `marked(tile, rows)` for each marked tile, but for the rows that `other`, a record
    // of the same size, marks. A frame marks a few hundred of a view's two thousand tiles: the
    // marks are looked at four tiles a word, and a tile's own only where the word has some.
    template <typename Marked>
    void ForEachMarkedTile(const ChangedTiles* other, Marked marked) const
    {
        if (empty_) {
            return;
        }
        const std::size_t count = rows_.size();
        for (std::size_t first = 0; first < count; first += kTilesAWord) {
            std::uint64_t marks = Word(rows_, first);
            if (other != nullptr) {
                marks &= ~Word(other->rows_, first);
            }
            while (marks != 0) {
                const int lane = std::countr_zero(marks) / 16;
                const std::uint64_t laneBits = std::uint64_t{0xFFFF} << (16 * lane);
                const auto rows = static_cast<std::uint32_t>((marks & laneBits) >> (16 * lane));
                marks &= ~laneBits;
                marked(first + static_cast<std::size_t>(lane), rows);
            }
        }
    }
    static constexpr std::size_t kTilesAWord = sizeof(std::uint64_t) / sizeof(std::uint16_t);
    // The marks of the four tiles from `first` on, as one word, tile `first` in the lowest
    // bits: the marks run on past the last tile, unmarked, to a whole word. Put together by
    // shifts, which the compiler makes one load where the machine's byte order allows.
    static std::uint64_t Word(const std::vector<std::uint16_t>& marks, std::size_t first)
    {
        const std::uint16_t* const at = marks.data() + first;
        return std::uint64_t{at[0]} | (std::uint64_t{at[1]} << 16) | (std::uint64_t{at[2]} << 32) |
               (std::uint64_t{at[3]} << 48);
    }
    std::size_t Tile(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    // The bits of a tile's rows from first to last.
    static std::uint16_t RowBits(int first, int last)
    {
        return static_cast<std::uint16_t>(((2U << last) - 1) & ~((1U << first) - 1));
    }
    // Marks tiles whole, but for the rows above `topInTile` in the first row of tiles and below
    // `bottomInTile` in the last.
    void MarkTiles(int firstColumn, int lastColumn, int firstRow, int lastRow, int topInTile,
                   int bottomInTile);
    bool Marked(int row, int column) const { return rows_[Tile(row, column)] != 0; }

    QSize size_;
    int columns_ = 0;
    int tileRows_ = 0;
    // One mask of marked rows a tile, row of tiles by row of tiles, and none for the tiles that
    // make the last word whole.
    std::vector<std::uint16_t> rows_;
    bool empty_ = true;
};
