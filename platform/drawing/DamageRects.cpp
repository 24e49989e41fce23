#include "platform/drawing/DamageRects.h"

#include <algorithm>
#include <cstdint>

namespace {

// A box by its edges, all included; kept by hand rather than as QRect, whose union and
// intersection are not inline: a scrolling view gives hundreds of boxes a frame.
struct Box
{
    int left;
    int top;
    int right;
    int bottom;
};

std::int64_t Area(int left, int top, int right, int bottom)
{
    return right < left || bottom < top
               ? 0
               : std::int64_t{right - left + 1} * std::int64_t{bottom - top + 1};
}

std::int64_t Area(const Box& box)
{
    return Area(box.left, box.top, box.right, box.bottom);
}

Box United(const Box& a, const Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The pixels that sending the two boxes as their bounding box adds to sending each alone.
std::int64_t Waste(const Box& a, const Box& b)
{
    const std::int64_t common = Area(std::max(a.left, b.left), std::max(a.top, b.top),
                                     std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    return Area(United(a, b)) - Area(a) - Area(b) + common;
}

// Boxes come row of tiles by row of tiles, so a box's neighbours are among the last few kept.
constexpr std::size_t kLookBack = 16;

std::vector<Box> MergeClose(const std::vector<Box>& boxes, std::int64_t slack)
{
    std::vector<Box> merged;
    merged.reserve(boxes.size());
    for (const Box& box : boxes) {
        Box grown = box;
        const std::size_t stop = merged.size() > kLookBack ? merged.size() - kLookBack : 0;
        for (std::size_t i = merged.size(); i > stop; --i) {
            if (Waste(merged[i - 1], grown) <= slack) {
                grown = United(grown, merged[i - 1]);
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i - 1));
            }
        }
        merged.push_back(grown);
    }
    return merged;
}

} // namespace

QRegion MergeDamage(const std::vector<QRect>& rects, DamageBalance balance)
{
    std::vector<Box> boxes;
    boxes.reserve(rects.size());
    for (const QRect& rect : rects) {
        if (!rect.isEmpty()) {
            boxes.push_back({rect.left(), rect.top(), rect.right(), rect.bottom()});
        }
    }
    std::int64_t slack = balance.MergeSlack;
    boxes = MergeClose(boxes, slack);
    // Too many still: merge more loosely until few enough are left.
    while (boxes.size() > balance.MostRectangles) {
        slack = slack * 2 + 1;
        boxes = MergeClose(boxes, slack);
    }
    QRegion region;
    for (const Box& box : boxes) {
        region += QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
    }
    return region;
}
