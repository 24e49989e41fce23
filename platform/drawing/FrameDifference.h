#pragma once

#include "platform/drawing/ChangedTiles.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QRgb>

#include <limits>
#include <vector>

// Where two frames of the same size and 32-bit layout differ, looked for only inside the
// candidate region: every differing pixel lies in the result, which holds the smallest box of
// differing pixels in each 16 x 16 tile, merged into a few rectangles. A picture drawn again
// where it stood, or a frame cleared and drawn again the same, gives nothing. Where the frames
// can differ only in the rows marked in `rows` (tiles it leaves unmarked are looked at whole),
// the other rows are not looked at.
QRegion FrameDifference(const QImage& before, const QImage& after, const QRegion& candidates,
                        const ChangedTiles* rows = nullptr);

// The smallest box of the differing pixels of one tile, from its rows compared one by one.
class TileDifference
{
public:
    // Compares `count` pixels of row y from column `left` on, of the frame before and after,
    // each pointing at its pixel of that column.
    void Compare(const QRgb* before, const QRgb* after, int y, int left, int count);
    // Adds the box, if any pixel differed, to the boxes, and starts afresh for another tile.
    void AddTo(std::vector<QRect>& boxes);

private:
    // Row y differed from column first to column last.
    void Grow(int y, int first, int last);

    int left_ = std::numeric_limits<int>::max();
    int right_ = -1;
    int top_ = -1;
    int bottom_ = -1;
};
