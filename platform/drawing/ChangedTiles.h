#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <vector>

// The 16 x 16 tiles of an image that drawing changed. Marking a tile costs the same for a pixel
// as for a picture, and the marks become a short list of rectangles for whoever repaints or
// copies the pixels: a star and a ship at opposite ends of a row stay apart.
class ChangedTiles
{
public:
    static constexpr int kTileShift = 4;
    static constexpr int kTileSize = 1 << kTileShift;

    ChangedTiles() = default;
    explicit ChangedTiles(QSize size);

    QSize Size() const { return size_; }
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
            bits_[Word(firstRow, firstColumn)] |= Bit(firstColumn);
            return;
        }
        MarkTiles(firstColumn, lastColumn, firstRow, lastRow);
    }
    // Adds the marks of another record of an image of the same size.
    ChangedTiles& operator|=(const ChangedTiles& other);

    // The marked tiles, cut to the image, as the fewest rows of runs.
    QRegion Region() const;

private:
    std::size_t Word(int row, int column) const
    {
        return static_cast<std::size_t>(row) * wordsPerRow_ + static_cast<std::size_t>(column >> 6);
    }
    static std::uint64_t Bit(int column) { return std::uint64_t{1} << (column & 63); }
    void MarkTiles(int firstColumn, int lastColumn, int firstRow, int lastRow);
    bool Marked(int row, int column) const { return (bits_[Word(row, column)] & Bit(column)) != 0; }

    QSize size_;
    int columns_ = 0;
    int rows_ = 0;
    std::size_t wordsPerRow_ = 0;
    std::vector<std::uint64_t> bits_;
    bool empty_ = true;
};
