#pragma once

#include "platform/drawing/TextCache.h"

#include <memory>
#include <vector>

// A line as the canvas draws it, without smoothing and with round ends, rendered once for its
// shape and kept as runs of set pixels, so that the same line drawn again, there or elsewhere,
// is only stamped: the ship's barrel is drawn again every tick that something crosses it.
struct LineMask
{
    // Where the runs' (0, 0) lies from the line's first end.
    int left = 0;
    int top = 0;
    std::vector<TextRun> runs;
};

// The line from (0, 0) to (dx, dy) in a pen this many pixels wide; null for a line too long to
// keep, which is then painted as it is.
std::shared_ptr<const LineMask> RenderedLine(int dx, int dy, int penWidth);
