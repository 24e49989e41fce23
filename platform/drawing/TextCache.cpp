/*
 * Turns a text and a pixel height into runs of set pixels and remembers the result. RenderedText
 * looks in one map shared by the whole program; on a miss, Render paints the line white on black
 * into a temporary image, and PaintedRuns gathers the runs from it. The map has no lock, so calls
 * must not overlap between threads.
 */
#include "platform/drawing/TextCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// The face that carries the program's Russian texts.
const char* const kFontFace = "DejaVu Sans";
// Beyond this many different texts the cache starts afresh: a frame uses a few dozen, and the
// changing numbers of the HUD must not make it grow without bound.
constexpr std::size_t kCachedTexts = 512;

struct TextKey
{
    int pixelSize;
    std::string text;
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash
{
    std::size_t operator()(const TextKey& key) const
    {
        return std::hash<std::string>()(key.text) * 31 + static_cast<std::size_t>(key.pixelSize);
    }
};

using TextCacheMap = std::unordered_map<TextKey, std::shared_ptr<const TextMask>, TextKeyHash>;

TextCacheMap& Cache()
{
    static TextCacheMap cache;
    return cache;
}

QFont ProgramFont(int pixelSize)
{
    QFont font(QString::fromLatin1(kFontFace));
    font.setPixelSize(pixelSize);
    // PaintedRuns counts every pixel that isn't black as set, so a smoothed grey edge would
    // thicken the glyphs.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

std::shared_ptr<const TextMask> Render(const std::string& text, int pixelSize)
{
    const QFont font = ProgramFont(pixelSize);
    const QFontMetrics metrics(font);
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));

    auto mask = std::make_shared<TextMask>();
    mask->width = std::max(metrics.horizontalAdvance(line), 0);
    mask->height = std::max(metrics.height(), 0);
    // An empty text has no advance width: it gets a mask without runs, and no painter is opened on
    // an image without pixels.
    if (mask->width == 0 || mask->height == 0) {
        return mask;
    }

    QImage image(mask->width, mask->height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The y given here is the baseline, so the ascent puts the top of the line at row 0.
        painter.drawText(0, metrics.ascent(), line);
    }
    mask->runs = PaintedRuns(image);
    return mask;
}

} // namespace

int FontPixelSize(int points)
{
    // 10 points make 13.33, so 13 pixels; the lower bound keeps the size one that setPixelSize
    // accepts.
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

std::vector<TextRun> PaintedRuns(const QImage& image)
{
    std::vector<TextRun> runs;
    const QRgb background = qRgb(0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            if (pixels[x] == background) {
                ++x;
                continue;
            }
            const int first = x;
            // Set pixels in columns 3, 4 and 5 become one run with first 3 and length 3.
            while (x < image.width() && pixels[x] != background) {
                ++x;
            }
            runs.push_back({y, first, x - first});
        }
    }
    return runs;
}

std::shared_ptr<const TextMask> RenderedText(const std::string& text, int pixelSize)
{
    TextCacheMap& cache = Cache();
    TextKey key{pixelSize, text};
    auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    // Clearing drops only the map's shares: a mask that a caller still holds stays alive.
    if (cache.size() >= kCachedTexts) {
        cache.clear();
    }
    auto mask = Render(text, pixelSize);
    cache.emplace(std::move(key), mask);
    return mask;
}
