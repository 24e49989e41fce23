/*
 * Joins a shape's rows into rectangles: a row with the same columns directly below the open band
 * lengthens it, and another non-empty row closes that band and opens its own.
 */
#include "platform/drawing/ShapeCover.h"

#include <algorithm>

void RowCover::Add(std::int64_t from, std::int64_t to, int width)
{
    from = std::max<std::int64_t>(from, 0);
    to = std::min<std::int64_t>(to, width - 1);
    if (from <= to) {
        first[count] = from;
        last[count] = to;
        ++count;
    }
}

bool RowCover::SameColumns(const RowCover& other) const
{
    return count == other.count &&
           std::equal(first, first + count, other.first, other.first + count) &&
           std::equal(last, last + count, other.last, other.last + count);
}

void ShapeCover::AddRow(const RowCover& row)
{
    if (row.count == 0) {
        return;
    }
    if (band_.count != 0 && row.y == bandBottom_ + 1 && row.SameColumns(band_)) {
        bandBottom_ = row.y;
        return;
    }
    CloseBand();
    band_ = row;
    bandBottom_ = row.y;
}

QRegion ShapeCover::Region()
{
    CloseBand();
    QRegion region;
    // setRects expects rectangles sorted from the top, then from the left, without overlap, so a
    // row's left span has to be added before its right one.
    region.setRects(rects_.data(), static_cast<int>(rects_.size()));
    return region;
}

void ShapeCover::CloseBand()
{
    for (int i = 0; i < band_.count; ++i) {
        rects_.emplace_back(QPoint(static_cast<int>(band_.first[i]), static_cast<int>(band_.y)),
                            QPoint(static_cast<int>(band_.last[i]), static_cast<int>(bandBottom_)));
    }
    // An emptied band adds no rectangles if it is closed again.
    band_.count = 0;
}
