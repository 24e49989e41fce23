#pragma once

#include "platform/drawing/ChangedTiles.h"
#include "platform/drawing/PixelSurface.h"

#include <QImage>
#include <QRegion>

// Brings the shown frame up to the next one, of the same size and 32-bit layout, where the two
// differ, looking only inside the candidate region, and returns where they differed: every
// differing pixel lies in the result, which holds the smallest box of differing pixels in each
// 16 x 16 tile, merged into a few rectangles. A picture drawn again where it stood, or a frame
// cleared and drawn again the same, gives nothing and copies nothing. Where the frames can
// differ only in the rows marked in `rows` (tiles it leaves unmarked are looked at whole), the
// other rows are not looked at.
QRegion CopyFrameDifference(PixelSurface& shown, const QImage& next, const QRegion& candidates,
                            const ChangedTiles* rows = nullptr);
