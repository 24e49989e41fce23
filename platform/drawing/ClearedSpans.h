#pragma once

#include "platform/drawing/PixelSurface.h"

#include <vector>

// Pixels that a fill of the whole image left of one colour, but for the span of each row written
// since: the next fill in that colour need only cover those spans. The game clears its frame
// every tick and draws on little of it.
class ClearedSpans
{
public:
    // Whether the image is known to be all this colour outside the spans.
    bool Knows(QRgb colour) const { return known_ && colour_ == colour; }
    // The image was changed in a way that the spans do not follow.
    void Forget() { known_ = false; }
    // The spans for a surface of this height to widen as it writes, or none while the image is
    // not known to be one colour.
    RowSpan* Tracking(int height);

    // Fills the spans written since the last fill, which makes the whole surface the colour.
    void Refill(const PixelSurface& surface, QRgb colour) const;
    // The whole image is now this colour, with no span written.
    void Filled(QRgb colour, int height);

private:
    bool known_ = false;
    QRgb colour_ = 0;
    std::vector<RowSpan> rows_;
};
