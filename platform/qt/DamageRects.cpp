#include "platform/qt/DamageRects.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A box by its edges, all included, with its area; kept by hand rather than as QRect, whose
// union and intersection are not inline: a scrolling view gives hundreds of boxes a frame.
struct Box
{
    int left;
    int top;
    int right;
    int bottom;
    std::int64_t area;
};

Box MakeBox(int left, int top, int right, int bottom)
{
    return {left, top, right, bottom,
            right < left || bottom < top
                ? 0
                : std::int64_t{right - left + 1} * std::int64_t{bottom - top + 1}};
}

Box United(const Box& a, const Box& b)
{
    return MakeBox(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
}

// The pixels that sending the two boxes as their bounding box adds to sending each alone.
// Without branches: merging looks at a box's sixteen neighbours in every pass, and whether two
// boxes overlap follows no pattern.
std::int64_t Waste(const Box& a, const Box& b)
{
    const std::int64_t unitedWidth =
        std::int64_t{std::max(a.right, b.right)} - std::min(a.left, b.left) + 1;
    const std::int64_t unitedHeight =
        std::int64_t{std::max(a.bottom, b.bottom)} - std::min(a.top, b.top) + 1;
    const std::int64_t commonWidth = std::max<std::int64_t>(
        std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left) + 1, 0);
    const std::int64_t commonHeight = std::max<std::int64_t>(
        std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top) + 1, 0);
    return unitedWidth * unitedHeight - a.area - b.area + commonWidth * commonHeight;
}

// Boxes come row of tiles by row of tiles, so a box's neighbours are among the last few kept.
constexpr std::size_t kLookBack = 16;

// Merges the boxes in place.
void MergeClose(std::vector<Box>& boxes, std::int64_t slack)
{
    std::size_t kept = 0;
    for (std::size_t next = 0; next < boxes.size(); ++next) {
        Box grown = boxes[next];
        const std::size_t stop = kept > kLookBack ? kept - kLookBack : 0;
        for (std::size_t i = kept; i > stop; --i) {
            if (Waste(boxes[i - 1], grown) <= slack) {
                grown = United(grown, boxes[i - 1]);
                std::copy(boxes.begin() + static_cast<std::ptrdiff_t>(i),
                          boxes.begin() + static_cast<std::ptrdiff_t>(kept),
                          boxes.begin() + static_cast<std::ptrdiff_t>(i - 1));
                --kept;
            }
        }
        boxes[kept++] = grown;
    }
    boxes.resize(kept);
}

// Boxes lie within a view some hundreds of rows high, so rows are ordered by counting them;
// further apart than this, by sorting.
constexpr std::int64_t kMostCountedRows = 1 << 16;

// The rows the boxes span: from the first top to the row under the last bottom.
struct RowSpan
{
    int first;
    int last;
};

RowSpan RowsOf(const std::vector<Box>& boxes)
{
    RowSpan rows{boxes.front().top, boxes.front().bottom + 1};
    for (const Box& box : boxes) {
        rows.first = std::min(rows.first, box.top);
        rows.last = std::max(rows.last, box.bottom + 1);
    }
    return rows;
}

// The boxes' tops and the rows under their bottoms, in order, each once: a bit for each row
// orders them in one pass, where sorting hundreds of a scrolling view's spots cost a third of
// the union.
std::vector<int> EdgesOf(const std::vector<Box>& boxes, RowSpan span)
{
    std::vector<int> edges;
    edges.reserve(boxes.size() * 2);
    if (std::int64_t{span.last} - span.first >= kMostCountedRows) {
        for (const Box& box : boxes) {
            edges.push_back(box.top);
            edges.push_back(box.bottom + 1);
        }
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        return edges;
    }
    std::vector<std::uint64_t> rows(static_cast<std::size_t>(span.last - span.first) / 64 + 1);
    const auto mark = [&](int y) {
        const auto row = static_cast<std::size_t>(y - span.first);
        rows[row / 64] |= std::uint64_t{1} << (row % 64);
    };
    for (const Box& box : boxes) {
        mark(box.top);
        mark(box.bottom + 1);
    }
    for (std::size_t word = 0; word < rows.size(); ++word) {
        for (std::uint64_t bits = rows[word]; bits != 0; bits &= bits - 1) {
            edges.push_back(span.first + static_cast<int>(word * 64) + std::countr_zero(bits));
        }
    }
    return edges;
}

// The boxes in the order of their tops: counted row by row, as the edges are.
std::vector<Box> ByTop(const std::vector<Box>& boxes, RowSpan span)
{
    if (std::int64_t{span.last} - span.first >= kMostCountedRows) {
        std::vector<Box> sorted = boxes;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Box& a, const Box& b) { return a.top < b.top; });
        return sorted;
    }
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(span.last - span.first) + 1, 0);
    for (const Box& box : boxes) {
        ++starts[static_cast<std::size_t>(box.top - span.first) + 1];
    }
    for (std::size_t row = 1; row < starts.size(); ++row) {
        starts[row] += starts[row - 1];
    }
    std::vector<Box> sorted(boxes.size());
    for (const Box& box : boxes) {
        sorted[starts[static_cast<std::size_t>(box.top - span.first)]++] = box;
    }
    return sorted;
}

// The union of the boxes, built band by band as a region holds it: between two consecutive
// edges the spans of the boxes across the band, touching ones joined; a band with the spans of
// the one just above it lengthens that one. Adding the boxes to a region one by one costs a
// union each, most of merging a scrolling view's damage. The boxes go through the bands in the
// order of their tops, so that each band looks only at those that cross it, and those are kept
// in the order of their left edges, so that no band sorts them.
QRegion UnionOf(const std::vector<Box>& unordered)
{
    if (unordered.empty()) {
        return {};
    }
    const RowSpan span = RowsOf(unordered);
    const std::vector<int> edges = EdgesOf(unordered, span);
    const std::vector<Box> boxes = ByTop(unordered, span);

    std::vector<QRect> rects;
    std::vector<Box> crossing;
    std::vector<std::pair<int, int>> spans;
    std::size_t nextBox = 0;
    std::size_t lastBand = 0;
    bool haveLastBand = false;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i];
        const int bottom = edges[i + 1] - 1;
        // Every box starts and ends at an edge, so one either crosses a band whole or misses it.
        crossing.erase(std::remove_if(crossing.begin(), crossing.end(),
                                      [top](const Box& box) { return box.bottom < top; }),
                       crossing.end());
        for (; nextBox < boxes.size() && boxes[nextBox].top <= top; ++nextBox) {
            const Box& box = boxes[nextBox];
            crossing.insert(
                std::upper_bound(crossing.begin(), crossing.end(), box.left,
                                 [](int left, const Box& other) { return left < other.left; }),
                box);
        }
        if (crossing.empty()) {
            haveLastBand = false;
            continue;
        }
        spans.clear();
        spans.emplace_back(crossing.front().left, crossing.front().right);
        for (std::size_t k = 1; k < crossing.size(); ++k) {
            if (crossing[k].left <= spans.back().second + 1) {
                spans.back().second = std::max(spans.back().second, crossing[k].right);
            } else {
                spans.emplace_back(crossing[k].left, crossing[k].right);
            }
        }
        const bool sameAsAbove =
            haveLastBand && rects.size() - lastBand == spans.size() &&
            std::equal(spans.begin(), spans.end(),
                       rects.begin() + static_cast<std::ptrdiff_t>(lastBand),
                       [](const std::pair<int, int>& span, const QRect& above) {
                           return span.first == above.left() && span.second == above.right();
                       });
        if (sameAsAbove) {
            for (std::size_t k = lastBand; k < rects.size(); ++k) {
                rects[k].setBottom(bottom);
            }
            continue;
        }
        lastBand = rects.size();
        haveLastBand = true;
        for (const auto& [left, right] : spans) {
            rects.emplace_back(QPoint(left, top), QPoint(right, bottom));
        }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

QRegion MergeDamage(const std::vector<QRect>& rects, DamageBalance balance)
{
    std::vector<Box> boxes;
    std::vector<Box> spots;
    boxes.reserve(rects.size());
    for (const QRect& rect : rects) {
        if (rect.isEmpty()) {
            continue;
        }
        const Box box = MakeBox(rect.left(), rect.top(), rect.right(), rect.bottom());
        (box.area <= balance.SpotPixels ? spots : boxes).push_back(box);
    }
    if (spots.size() > balance.MostSpots) {
        boxes.insert(boxes.end(), spots.begin(), spots.end());
        spots.clear();
    }
    std::int64_t slack = balance.MergeSlack;
    MergeClose(boxes, slack);
    // Too many still: merge more loosely until few enough are left.
    while (boxes.size() > balance.MostRectangles) {
        slack = slack * 2 + 1;
        MergeClose(boxes, slack);
    }
    boxes.insert(boxes.end(), spots.begin(), spots.end());
    return UnionOf(boxes);
}
