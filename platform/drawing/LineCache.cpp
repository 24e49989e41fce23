#include "platform/drawing/LineCache.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace {

// A line whose box holds more pixels than this is laid out where it is drawn, not kept.
constexpr std::int64_t kMostPixels = std::int64_t{1} << 16;
// Beyond this many different lines the cache starts afresh.
constexpr std::size_t kCachedLines = 256;

std::uint64_t KeyOf(int dx, int dy, int penWidth)
{
    return (std::uint64_t{static_cast<std::uint32_t>(dx) & 0xFFFFFu} << 40) |
           (std::uint64_t{static_cast<std::uint32_t>(dy) & 0xFFFFFu} << 20) |
           (static_cast<std::uint32_t>(penWidth) & 0xFFFFFu);
}

} // namespace

std::shared_ptr<const LineMask> RenderedLine(int dx, int dy, int penWidth)
{
    // Every thin pen draws alike.
    const int width = std::max(penWidth, 1);
    // The pen reaches half its width beyond each end.
    const std::int64_t reach = width;
    const std::int64_t boxWidth = std::abs(std::int64_t{dx}) + 2 * reach + 1;
    const std::int64_t boxHeight = std::abs(std::int64_t{dy}) + 2 * reach + 1;
    if (boxWidth * boxHeight > kMostPixels) {
        return nullptr;
    }
    static std::unordered_map<std::uint64_t, std::shared_ptr<const LineMask>> cache;
    const std::uint64_t key = KeyOf(dx, dy, width);
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    if (cache.size() >= kCachedLines) {
        cache.clear();
    }
    const LineRaster raster(0, 0, dx, dy, width);
    auto mask = std::make_shared<LineMask>();
    mask->top = raster.Top();
    for (std::int64_t y = raster.Top(); y <= raster.Bottom(); ++y) {
        mask->rows.push_back(raster.Row(y));
    }
    cache.emplace(key, mask);
    return mask;
}
