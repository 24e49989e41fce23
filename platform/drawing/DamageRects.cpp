#include "platform/drawing/DamageRects.h"

#include <cstdint>
#include <limits>

namespace {

std::int64_t Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : std::int64_t{rect.width()} * rect.height();
}

// The pixels that sending the two boxes as their bounding box adds to sending each alone.
std::int64_t Waste(const QRect& a, const QRect& b)
{
    return Area(a.united(b)) - Area(a) - Area(b) + Area(a.intersected(b));
}

} // namespace

QRegion MergeDamage(const std::vector<QRect>& boxes, DamageBalance balance)
{
    std::vector<QRect> merged;
    for (const QRect& box : boxes) {
        if (box.isEmpty()) {
            continue;
        }
        QRect grown = box;
        // A box that swallows a neighbour may now be close to another.
        for (std::size_t i = 0; i < merged.size();) {
            if (Waste(merged[i], grown) <= balance.MergeSlack) {
                grown = grown.united(merged[i]);
                merged[i] = merged.back();
                merged.pop_back();
                i = 0;
            } else {
                ++i;
            }
        }
        merged.push_back(grown);
    }
    while (merged.size() > balance.MostRectangles) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (std::size_t a = 0; a < merged.size(); ++a) {
            for (std::size_t b = a + 1; b < merged.size(); ++b) {
                const std::int64_t waste = Waste(merged[a], merged[b]);
                if (waste < least) {
                    least = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        merged[bestA] = merged[bestA].united(merged[bestB]);
        merged[bestB] = merged.back();
        merged.pop_back();
    }
    QRegion region;
    for (const QRect& rect : merged) {
        region += rect;
    }
    return region;
}
