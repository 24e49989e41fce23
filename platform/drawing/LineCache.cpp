#include "platform/drawing/LineCache.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace {

// A line whose box holds more pixels than this is painted, not kept.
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
    const int width = std::max(penWidth, 1);
    // The round ends reach half the pen beyond each end; a margin more for rounding.
    const std::int64_t reach = width + 2;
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
    // The line painted as the canvas paints one, from its first end at (originX, originY).
    const int originX = static_cast<int>(reach) + std::max(-dx, 0);
    const int originY = static_cast<int>(reach) + std::max(-dy, 0);
    QImage image(static_cast<int>(boxWidth), static_cast<int>(boxHeight), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(originX, originY, originX + dx, originY + dy);
    }
    auto mask = std::make_shared<LineMask>();
    mask->left = -originX;
    mask->top = -originY;
    mask->runs = PaintedRuns(image);
    cache.emplace(key, mask);
    return mask;
}
