#pragma once

#include "platform/drawing/LineRaster.h"

#include <cstdint>
#include <memory>
#include <vector>

// A line as the canvas draws it (LineRaster), laid out once for its shape and kept row by row,
// so that the same line drawn again, there or elsewhere, is only stamped: the ship's barrel is
// drawn again every tick that something crosses it.
struct LineMask
{
    // How far the first row lies below the line's first end; each row's span in columns from
    // that end.
    std::int64_t top = 0;
    std::vector<LineSpan> rows;
};

// The line from (0, 0) to (dx, dy) in a pen this many pixels wide; null for a line too long to
// keep, which is then laid out row by row where it is drawn.
std::shared_ptr<const LineMask> RenderedLine(int dx, int dy, int penWidth);
