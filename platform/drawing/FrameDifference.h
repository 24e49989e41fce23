#pragma once

#include "platform/drawing/ChangedTiles.h"

#include <QImage>
#include <QRegion>

// Where two frames of the same size and 32-bit layout differ, looked for only inside the
// candidate region: every differing pixel lies in the result, which holds the smallest box of
// differing pixels in each 16 x 16 tile, merged into a few rectangles. A picture drawn again
// where it stood, or a frame cleared and drawn again the same, gives nothing. Where the frames
// can differ only in the rows marked in `rows` (tiles it leaves unmarked are looked at whole),
// the other rows are not looked at.
QRegion FrameDifference(const QImage& before, const QImage& after, const QRegion& candidates,
                        const ChangedTiles* rows = nullptr);
