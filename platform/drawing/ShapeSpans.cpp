#include "platform/drawing/ShapeSpans.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Ellipses up to this outer size are laid out once and kept; larger ones are worked out row by
// row for the rows on the surface only.
constexpr std::int64_t kLargestCachedSide = 256;
constexpr int kWidestCachedPen = 32;
// Beyond this many different shapes the cache starts afresh, so it cannot grow without bound.
constexpr std::size_t kCachedShapes = 256;

using RowList = std::vector<ShapeRow>;

struct EllipseCache
{
    std::unordered_map<std::uint64_t, std::shared_ptr<const RowList>> shapes;
    // Particles come in long runs of the same shape: the last one found skips the lookup.
    std::uint64_t lastKey = 0;
    std::shared_ptr<const RowList> last;
};

EllipseCache& Cache()
{
    static EllipseCache cache;
    return cache;
}

std::int64_t FloorSqrt(std::int64_t value)
{
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value) {
        --root;
    }
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

// For each vertical step dy of -w..w, how far a pen of width w reaches sideways at that step.
std::vector<std::int64_t> PenReach(int penWidth)
{
    const std::int64_t radius = penWidth;
    std::vector<std::int64_t> reach;
    reach.reserve(static_cast<std::size_t>(2 * radius + 1));
    for (std::int64_t dy = -radius; dy <= radius; ++dy) {
        reach.push_back(FloorSqrt(radius * radius - dy * dy));
    }
    return reach;
}

} // namespace

ShapeSpans::ShapeSpans(ShapeKind kind, std::int64_t boxWidth, std::int64_t boxHeight, int penWidth)
    : kind_(kind), penWidth_(std::max(penWidth, 1)), lead_((penWidth_ - 1) / 2),
      outerWidth_(boxWidth + penWidth_ - 1), outerHeight_(boxHeight + penWidth_ - 1)
{
    if (kind_ == ShapeKind::Ellipse && outerWidth_ <= kLargestCachedSide &&
        outerHeight_ <= kLargestCachedSide && penWidth_ <= kWidestCachedPen) {
        rows_ = CachedRows();
    } else {
        reach_ = PenReach(penWidth_);
    }
}

ShapeRow ShapeSpans::Row(std::int64_t row) const
{
    return rows_ ? (*rows_)[static_cast<std::size_t>(row)] : ComputeRow(row);
}

ShapeSpans::Span ShapeSpans::OuterSpan(std::int64_t row) const
{
    if (row < 0 || row >= outerHeight_) {
        return {0, -1};
    }
    if (kind_ == ShapeKind::Rectangle) {
        return {0, outerWidth_ - 1};
    }
    // A pixel belongs to the ellipse when its centre lies inside the ellipse inscribed in the
    // outer box. In doubled coordinates around the centre (u across, v down) that is
    // (u / W)^2 + (v / H)^2 <= 1, with u = 2x - (W - 1) and v = 2y - (H - 1).
    const long double width = static_cast<long double>(outerWidth_);
    const long double height = static_cast<long double>(outerHeight_);
    const long double v = static_cast<long double>(2 * row - (outerHeight_ - 1));
    const long double halfSpan = width * std::sqrt(height * height - v * v) / height;
    const auto first = static_cast<std::int64_t>(std::ceil((width - 1.0L - halfSpan) / 2.0L));
    return {first, outerWidth_ - 1 - first};
}

ShapeRow ShapeSpans::ComputeRow(std::int64_t row) const
{
    ShapeRow result;
    const Span outer = OuterSpan(row);
    if (outer.first > outer.last) {
        return result;
    }
    result.outerFirst = outer.first;
    result.outerLast = outer.last;
    if (kind_ == ShapeKind::Rectangle) {
        // Every row of a rectangle spans it whole, so the rule below comes down to this: the
        // brush keeps the rows a pen's width from the top and bottom, less a pen's width at
        // each side. The arena's border is a rectangle far larger than the view.
        if (row >= penWidth_ && row < outerHeight_ - penWidth_ &&
            outer.first + penWidth_ <= outer.last - penWidth_) {
            result.innerFirst = outer.first + penWidth_;
            result.innerLast = outer.last - penWidth_;
        }
        return result;
    }
    // The brush keeps the pixels whose whole neighbourhood within the pen's width lies inside
    // the shape; the shape is convex, so that is one span, the overlap of the narrowed rows.
    std::int64_t first = outer.first;
    std::int64_t last = outer.last;
    for (std::int64_t dy = -penWidth_; dy <= penWidth_ && first <= last; ++dy) {
        const Span neighbour = OuterSpan(row + dy);
        if (neighbour.first > neighbour.last) {
            return result;
        }
        const std::int64_t reach = reach_[static_cast<std::size_t>(dy + penWidth_)];
        first = std::max(first, neighbour.first + reach);
        last = std::min(last, neighbour.last - reach);
    }
    if (first <= last) {
        result.innerFirst = first;
        result.innerLast = last;
    }
    return result;
}

std::shared_ptr<const std::vector<ShapeRow>> ShapeSpans::CachedRows() const
{
    EllipseCache& cache = Cache();
    const std::uint64_t key = static_cast<std::uint64_t>(outerWidth_) |
                              static_cast<std::uint64_t>(outerHeight_) << 16 |
                              static_cast<std::uint64_t>(penWidth_) << 32;
    if (cache.last && cache.lastKey == key) {
        return cache.last;
    }
    auto found = cache.shapes.find(key);
    if (found == cache.shapes.end()) {
        if (cache.shapes.size() >= kCachedShapes) {
            cache.shapes.clear();
        }
        // Lay the shape out once through the same row rule that large shapes use.
        ShapeSpans layout(*this);
        layout.rows_.reset();
        layout.reach_ = PenReach(penWidth_);
        auto rows = std::make_shared<RowList>();
        rows->reserve(static_cast<std::size_t>(outerHeight_));
        for (std::int64_t row = 0; row < outerHeight_; ++row) {
            rows->push_back(layout.ComputeRow(row));
        }
        found = cache.shapes.emplace(key, std::move(rows)).first;
    }
    cache.lastKey = key;
    cache.last = found->second;
    return cache.last;
}
