#include "platform/qt/DamageRects.h"
#include "platform/qt/SendingPlan.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

// What turning one frame's changed boxes into the region a window repaints, and that region
// into what is sent to the display server, costs, with boxes as
// a flying ship's frame gives them (some 90 boxes and 280 spots on an 800 x 600 view): the
// sprites of a wave, each over four tiles, and the stars of a scrolling view, old place and new,
// in the order of the tiles, row of tiles by row of tiles.

namespace {

std::vector<QRect> FlyingShipBoxes()
{
    std::mt19937 random(7);
    std::vector<std::pair<int, QRect>> byTile;
    const auto add = [&byTile](const QRect& box) {
        byTile.emplace_back((box.top() / 16) * 64 + box.left() / 16, box);
    };
    for (int sprite = 0; sprite < 23; ++sprite) {
        const int x = 16 * static_cast<int>(random() % 48);
        const int y = 16 * static_cast<int>(random() % 36);
        add(QRect(x + 5, y + 3, 11, 13));
        add(QRect(x + 16, y + 3, 10, 13));
        add(QRect(x + 5, y + 16, 11, 12));
        add(QRect(x + 16, y + 16, 10, 12));
    }
    for (int star = 0; star < 280; ++star) {
        add(QRect(static_cast<int>(random() % 798), static_cast<int>(random() % 598), 2, 2));
    }
    std::stable_sort(byTile.begin(), byTile.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QRect> boxes;
    boxes.reserve(byTile.size());
    for (const auto& [tile, box] : byTile) {
        boxes.push_back(box);
    }
    return boxes;
}

void BM_MergeFlyingShipDamage(benchmark::State& state)
{
    const std::vector<QRect> boxes = FlyingShipBoxes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MergeDamage(boxes));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boxes.size()));
}
BENCHMARK(BM_MergeFlyingShipDamage)->Unit(benchmark::kMicrosecond);

// The frame under those boxes: a white star in each spot and a sprite's colours in each box.
QImage FlyingShipView(const std::vector<QRect>& boxes)
{
    QImage view(800, 600, QImage::Format_RGB32);
    view.fill(Qt::black);
    for (const QRect& box : boxes) {
        const bool spot = box.width() * box.height() <= 4;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                view.setPixel(x, y, spot ? qRgb(255, 255, 255) : qRgb(x % 200, y % 200, 90));
            }
        }
    }
    return view;
}

void BM_PlanFlyingShipSending(benchmark::State& state)
{
    const std::vector<QRect> boxes = FlyingShipBoxes();
    const QImage view = FlyingShipView(boxes);
    const QRegion region = MergeDamage(boxes);
    const std::vector<QRect> parts(region.begin(), region.end());
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanSending(view, parts));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(parts.size()));
}
BENCHMARK(BM_PlanFlyingShipSending)->Unit(benchmark::kMicrosecond);

} // namespace
