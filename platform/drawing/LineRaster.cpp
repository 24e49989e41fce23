#include "platform/drawing/LineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::int64_t kOne = 65536;
constexpr int kWidestPen = 65536;
constexpr double kFarthest = 268435456.0; // 2^28

using Wide = __int128;

std::int64_t FloorDiv(std::int64_t value, std::int64_t by)
{
    const std::int64_t quotient = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? quotient - 1 : quotient;
}

std::int64_t CeilDiv(std::int64_t value, std::int64_t by)
{
    return -FloorDiv(-value, by);
}

// Cuts the segment to the square within kFarthest of (0, 0) along both axes (Liang-Barsky);
// false when none of it lies there.
bool CutToFarthest(std::int64_t& x1, std::int64_t& y1, std::int64_t& x2, std::int64_t& y2)
{
    const double dx = static_cast<double>(x2 - x1);
    const double dy = static_cast<double>(y2 - y1);
    double enter = 0;
    double leave = 1;
    const auto limit = [&](double step, double room) {
        if (step == 0) {
            return room >= 0;
        }
        const double at = room / step;
        if (step < 0) {
            enter = std::max(enter, at);
        } else {
            leave = std::min(leave, at);
        }
        return enter <= leave;
    };
    const auto fx = static_cast<double>(x1);
    const auto fy = static_cast<double>(y1);
    if (!limit(-dx, fx + kFarthest) || !limit(dx, kFarthest - fx) || !limit(-dy, fy + kFarthest) ||
        !limit(dy, kFarthest - fy)) {
        return false;
    }
    x2 = std::llround(fx + leave * dx);
    y2 = std::llround(fy + leave * dy);
    x1 = std::llround(fx + enter * dx);
    y1 = std::llround(fy + enter * dy);
    return true;
}

} // namespace

LineRaster::LineRaster(int x1, int y1, int x2, int y2, int penWidth)
{
    if (penWidth <= 1) {
        SetUpThin(x1, y1, x2, y2);
    } else {
        SetUpWide(x1, y1, x2, y2, std::min(penWidth, kWidestPen));
    }
}

void LineRaster::SetUpThin(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    steep_ = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (steep_) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    // From the end with the smaller coordinate on the longer axis: the same pixels either way.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    firstMajor_ = x1;
    steps_ = x2 - x1;
    slope_ = steps_ == 0 ? 0 : (y2 - y1) * kOne / steps_;
    minorStart_ = y1 * kOne + (slope_ > 0 ? (slope_ + 1) / 2 : 0);
    if (steep_) {
        top_ = x1;
        bottom_ = x2;
    } else {
        top_ = FloorDiv(std::min(minorStart_, minorStart_ + steps_ * slope_), kOne);
        bottom_ = FloorDiv(std::max(minorStart_, minorStart_ + steps_ * slope_), kOne);
    }
}

void LineRaster::SetUpWide(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                           int penWidth)
{
    wide_ = true;
    if (!CutToFarthest(x1, y1, x2, y2)) {
        return;
    }
    ax_ = 2 * x1;
    ay_ = 2 * y1;
    bx_ = 2 * x2;
    by_ = 2 * y2;
    radius_ = penWidth;
    // The rows whose centres 2y + 1 lie within the radius of the ends' rows.
    top_ = CeilDiv(std::min(ay_, by_) - radius_ - 1, 2);
    bottom_ = FloorDiv(std::max(ay_, by_) + radius_ - 1, 2);
}

LineSpan LineRaster::Row(std::int64_t y) const
{
    if (y < top_ || y > bottom_) {
        return {};
    }
    return wide_ ? WideRow(y) : ThinRow(y);
}

LineSpan LineRaster::ThinRow(std::int64_t y) const
{
    if (steep_) {
        const std::int64_t x = FloorDiv(minorStart_ + (y - firstMajor_) * slope_, kOne);
        return {x, x};
    }
    // The steps whose pixel lies in row y: y * kOne <= minorStart_ + k * slope_ < (y + 1) * kOne.
    std::int64_t first = 0;
    std::int64_t last = steps_;
    const std::int64_t low = y * kOne - minorStart_;
    const std::int64_t high = (y + 1) * kOne - minorStart_;
    if (slope_ > 0) {
        first = std::max(first, CeilDiv(low, slope_));
        last = std::min(last, CeilDiv(high, slope_) - 1);
    } else if (slope_ < 0) {
        first = std::max(first, FloorDiv(high, slope_) + 1);
        last = std::min(last, FloorDiv(low, slope_));
    } else if (low > 0 || high <= 0) {
        return {};
    }
    return {firstMajor_ + first, firstMajor_ + last};
}

LineSpan LineRaster::WideRow(std::int64_t y) const
{
    // Where the row's centre line meets the two end discs and the band between them, in half
    // pixels and floating point: close enough to find the exact ends from.
    const auto r = static_cast<double>(radius_);
    const auto centre = static_cast<double>(2 * y + 1);
    double low = HUGE_VAL;
    double high = -HUGE_VAL;
    const auto addDisc = [&](std::int64_t ex, std::int64_t ey) {
        const double up = centre - static_cast<double>(ey);
        if (std::abs(up) <= r) {
            const double half = std::sqrt(r * r - up * up);
            low = std::min(low, static_cast<double>(ex) - half);
            high = std::max(high, static_cast<double>(ex) + half);
        }
    };
    addDisc(ax_, ay_);
    addDisc(bx_, by_);
    const auto dx = static_cast<double>(bx_ - ax_);
    const auto dy = static_cast<double>(by_ - ay_);
    const double up = centre - static_cast<double>(ay_);
    if (dy != 0) {
        // Within the radius of the segment's line, and between the ends' perpendiculars.
        const double across = r * std::sqrt(dx * dx + dy * dy) / std::abs(dy);
        const double middle = static_cast<double>(ax_) + up * dx / dy;
        double bandLow = middle - across;
        double bandHigh = middle + across;
        const double along = up * dy;
        const double length2 = dx * dx + dy * dy;
        if (dx != 0) {
            const double start = static_cast<double>(ax_) - along / dx;
            const double end = static_cast<double>(ax_) + (length2 - along) / dx;
            bandLow = std::max(bandLow, std::min(start, end));
            bandHigh = std::min(bandHigh, std::max(start, end));
        } else if (along < 0 || along > length2) {
            bandHigh = bandLow - 1;
        }
        if (bandLow <= bandHigh) {
            low = std::min(low, bandLow);
            high = std::max(high, bandHigh);
        }
    } else if (up == -r) {
        // Along the top edge of a level line, every centre is a tie above the segment: none
        // counts (walking them one by one below would take as long as the line).
        return {};
    } else if (std::abs(up) <= r) {
        low = std::min(low, static_cast<double>(std::min(ax_, bx_)));
        high = std::max(high, static_cast<double>(std::max(ax_, bx_)));
    }
    if (low > high) {
        return {};
    }
    // Within the segment's box grown by the radius, where all of the line lies; a column more
    // each side for the rounding, then the exact ends.
    const auto boxLow = static_cast<double>(std::min(ax_, bx_) - radius_);
    const auto boxHigh = static_cast<double>(std::max(ax_, bx_) + radius_);
    low = std::clamp(low, boxLow, boxHigh);
    high = std::clamp(high, boxLow, boxHigh);
    LineSpan span{static_cast<std::int64_t>(std::ceil((low - 1) / 2)) - 1,
                  static_cast<std::int64_t>(std::floor((high - 1) / 2)) + 1};
    while (span.first <= span.last && !Covers(span.first, y)) {
        ++span.first;
    }
    while (span.last >= span.first && !Covers(span.last, y)) {
        --span.last;
    }
    if (span.first > span.last) {
        return {};
    }
    while (Covers(span.first - 1, y)) {
        --span.first;
    }
    while (Covers(span.last + 1, y)) {
        ++span.last;
    }
    return span;
}

bool LineRaster::Covers(std::int64_t x, std::int64_t y) const
{
    // Exact in 128 bits: half pixels reach 2^30 and the radius 2^16. The offset from the
    // segment's nearest point to the centre, as its distance against the radius and its side.
    const Wide px = Wide{2 * x + 1} - ax_;
    const Wide py = Wide{2 * y + 1} - ay_;
    const Wide dx = Wide{bx_} - ax_;
    const Wide dy = Wide{by_} - ay_;
    const Wide along = px * dx + py * dy;
    const Wide length2 = dx * dx + dy * dy;
    Wide distance2 = 0;
    Wide reach2 = Wide{radius_} * radius_;
    Wide down = 0;
    Wide right = 0;
    if (along <= 0) {
        distance2 = px * px + py * py;
        down = py;
        right = px;
    } else if (along >= length2) {
        down = py - dy;
        right = px - dx;
        distance2 = right * right + down * down;
    } else {
        // Off the segment's middle, square to it: the cross product's sign gives the side.
        const Wide cross = px * dy - py * dx;
        distance2 = cross * cross;
        reach2 *= length2;
        down = -cross * dx;
        right = cross * dy;
    }
    if (distance2 != reach2) {
        return distance2 < reach2;
    }
    return down > 0 || (down == 0 && right > 0);
}
