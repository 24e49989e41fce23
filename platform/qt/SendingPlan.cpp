#include "platform/qt/SendingPlan.h"

#include "platform/qt/CommonRect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// A spot of more runs costs more as fills than as an image.
constexpr std::size_t kMostRunsInASpot = 8;
// Every colour is a request of its own, and finding a colour looks through them all.
constexpr std::size_t kMostColours = 16;

struct Run
{
    QRect rect;
    QRgb colour;
};

// The view's 32-bit pixels, read without a call for every row: a scrolling view's frame has
// hundreds of spots.
struct ViewPixels
{
    const uchar* bits;
    qsizetype stride;

    const QRgb* Row(int y) const { return reinterpret_cast<const QRgb*>(bits + y * stride); }
};

// The spot's runs of one colour, row by row, a run lengthened downwards where the row below
// has the same; false when there are too many to be worth it.
bool RunsOf(const ViewPixels& view, const QRect& spot, std::vector<Run>& runs)
{
    runs.clear();
    for (int y = spot.top(); y <= spot.bottom(); ++y) {
        const QRgb* row = view.Row(y);
        for (int x = spot.left(); x <= spot.right();) {
            const QRgb colour = row[x];
            int end = x;
            while (end < spot.right() && row[end + 1] == colour) {
                ++end;
            }
            auto above = std::find_if(runs.begin(), runs.end(), [&](const Run& run) {
                return run.colour == colour && run.rect.left() == x && run.rect.right() == end &&
                       run.rect.bottom() == y - 1;
            });
            if (above != runs.end()) {
                above->rect.setBottom(y);
            } else if (runs.size() == kMostRunsInASpot) {
                return false;
            } else {
                runs.push_back({QRect(QPoint(x, y), QPoint(end, y)), colour});
            }
            x = end + 1;
        }
    }
    return true;
}

// Adds the runs to the fills of their colours; false, adding nothing, when that would take
// more colours than are allowed.
bool AddToFills(const std::vector<Run>& runs, std::vector<ColourFill>& fills)
{
    const auto fillOf = [&fills](QRgb colour) {
        return std::find_if(fills.begin(), fills.end(),
                            [colour](const ColourFill& fill) { return fill.Colour == colour; });
    };
    std::size_t newColours = 0;
    for (auto run = runs.begin(); run != runs.end(); ++run) {
        const auto sameColour = [run](const Run& other) { return other.colour == run->colour; };
        if (fillOf(run->colour) == fills.end() && std::none_of(runs.begin(), run, sameColour)) {
            ++newColours;
        }
    }
    if (fills.size() + newColours > kMostColours) {
        return false;
    }
    for (const Run& run : runs) {
        auto fill = fillOf(run.colour);
        if (fill == fills.end()) {
            fill = fills.insert(fills.end(), {run.colour, {}});
        }
        fill->Rects.push_back(run.rect);
    }
    return true;
}

} // namespace

SendingPlan PlanSending(const QImage& view, const std::vector<QRect>& parts, DamageBalance balance)
{
    SendingPlan plan;
    std::vector<Run> runs;
    // The images that the next part may continue downwards: those that end just above it.
    std::vector<std::size_t> open;
    const bool pixelsReadable = view.depth() == 32;
    const ViewPixels pixelRows{view.constBits(), view.bytesPerLine()};
    const QRect viewRect = view.rect();
    for (const QRect& part : parts) {
        const QRect rect = CommonRect(part, viewRect);
        if (rect.isEmpty()) {
            continue;
        }
        const std::int64_t pixels = std::int64_t{rect.width()} * rect.height();
        if (pixels <= balance.SpotPixels && pixelsReadable && RunsOf(pixelRows, rect, runs) &&
            AddToFills(runs, plan.Fills)) {
            continue;
        }
        bool continued = false;
        for (const std::size_t i : open) {
            QRect& image = plan.Images[i];
            if (image.left() == rect.left() && image.right() == rect.right() &&
                image.bottom() + 1 == rect.top()) {
                image.setBottom(rect.bottom());
                continued = true;
                break;
            }
        }
        if (!continued) {
            plan.Images.push_back(rect);
            open.push_back(plan.Images.size() - 1);
        }
        // Parts come band by band from the top: an image ending above this part's top can be
        // continued no more.
        std::erase_if(open,
                      [&](std::size_t i) { return plan.Images[i].bottom() + 1 < rect.top(); });
    }
    return plan;
}
