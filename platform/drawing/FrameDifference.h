#pragma once

#include <QImage>
#include <QRegion>

// Where two frames of the same size and 32-bit layout differ, looked for only inside the
// candidate region: every differing pixel lies in the result, which holds the smallest box of
// differing pixels in each 16 x 16 tile, merged into a few rectangles. A picture drawn again
// where it stood, or a frame cleared and drawn again the same, gives nothing.
QRegion FrameDifference(const QImage& before, const QImage& after, const QRegion& candidates);
