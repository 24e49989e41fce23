/*
 * Remembers which part of each row was written over a one-colour image: Filled starts the record,
 * Tracking lends the spans out for widening, and Refill repaints them.
 */
#include "platform/drawing/ClearedSpans.h"

#include <algorithm>

RowSpan* ClearedSpans::Tracking(int height)
{
    const bool tracking = known_ && rows_.size() == static_cast<std::size_t>(height);
    return tracking ? rows_.data() : nullptr;
}

// Leaves the spans as they are; Filled is what resets them.
void ClearedSpans::Refill(const PixelSurface& surface, QRgb colour) const
{
    for (int y = 0; y < surface.Height(); ++y) {
        const RowSpan span = rows_[static_cast<std::size_t>(y)];
        if (span.first <= span.last) {
            std::fill(surface.Row(y) + span.first, surface.Row(y) + span.last + 1, colour);
        }
    }
}

void ClearedSpans::Filled(QRgb colour, int height)
{
    known_ = true;
    colour_ = colour;
    rows_.assign(static_cast<std::size_t>(height), RowSpan{});
}
