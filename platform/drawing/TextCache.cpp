#include "platform/drawing/TextCache.h"

#include "platform/ErrorLines.h"
#include "platform/Paths.h"
#include "platform/drawing/BakedFont.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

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

// The program's font, read from the data folder when the first text is written. Without it
// the program says why once and writes every text as nothing.
const std::optional<BakedFont>& ProgramFont()
{
    static const std::optional<BakedFont> font = []() -> std::optional<BakedFont> {
        try {
            return BakedFont::Load(NativePath("data\\font.bin"));
        } catch (const EFontLoadError& error) {
            WriteErrorLine(error.what());
            return std::nullopt;
        }
    }();
    return font;
}

} // namespace

int FontPixelSize(int points)
{
    // 10 points make 13.33, so 13 pixels; the lower bound keeps the size one that setPixelSize
    // accepts.
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

std::shared_ptr<const TextMask> RenderedText(const std::string& text, int pixelSize)
{
    TextCacheMap& cache = Cache();
    TextKey key{pixelSize, text};
    auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    if (cache.size() >= kCachedTexts) {
        cache.clear();
    }
    const std::optional<BakedFont>& font = ProgramFont();
    auto mask = std::make_shared<const TextMask>(font ? font->Render(text, pixelSize) : TextMask{});
    cache.emplace(std::move(key), mask);
    return mask;
}
