/*
 * Turns a baked font file into tables for each pixel size and writes text from them as runs of
 * pixels. Load takes the bytes in file order through Reader and gives up at the first thing that
 * does not fit. Render picks the nearest size, decodes the UTF-8, gives each character a script,
 * joins characters into glyphs, walks a pen over them in 1/64 pixel and paints their bits into a
 * box of one byte a pixel, which is then read off as runs. Scripts are settled before glyphs
 * because neither a ligature nor kerning may cross from one script into another.
 */
#include "platform/drawing/BakedFont.h"

#include "platform/DataFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace {

constexpr char kMagic[8] = {'Z', 'F', 'O', 'N', 'T', '1', '\n', '\0'};
// The baked font takes about 30 KB; anything far larger is no such file.
constexpr std::int64_t kLargestFontFile = std::int64_t{4} * 1024 * 1024;
// Load refuses a glyph that writes more characters than this, so GlyphsOf need not look further
// ahead.
constexpr int kLongestLigature = 3;
constexpr char32_t kReplacement = 0xFFFD;

struct Glyph
{
    int script = 0;
    std::int32_t advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::string bits;

    // In a mask 10 pixels wide each row takes 2 bytes, so x 9 of row 1 is byte 1 * 2 + 1 = 3, bit
    // 0x80 >> 1 = 0x40. Nothing checks x and y here: they must lie inside width and rows.
    bool Set(int x, int y) const
    {
        const auto byte = static_cast<unsigned char>(bits[y * ((width + 7) / 8) + x / 8]);
        return (byte & (0x80u >> (x % 8))) != 0;
    }
};

// The bytes of the file, read front to back; running out of them is a cut-short file.
class Reader
{
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    // Goes from the last byte to the first because the lowest comes first in the file: bytes 34 12
    // give 0x12, then 0x1234. The count may be 4 at most, or the highest bytes would be shifted
    // out.
    std::uint32_t Unsigned(int count)
    {
        Need(count);
        std::uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
        }
        at_ += count;
        return value;
    }
    // The cast to 16 bits has to come before the widening to carry the sign over: 0xFFFE becomes
    // -2, not 65534.
    std::int32_t Signed16() { return static_cast<std::int16_t>(Unsigned(2)); }
    std::int32_t Signed32() { return static_cast<std::int32_t>(Unsigned(4)); }
    std::string Bytes(std::size_t count)
    {
        Need(count);
        std::string taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    void Need(std::size_t count) const
    {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + count could for
        // a huge count.
        if (bytes_.size() - at_ < count) {
            throw std::runtime_error("the file ends too soon");
        }
    }

    // Only a reference: the string has to outlive the reader.
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Distinct for each ordered pair while both numbers fit in 16 bits, as glyph places do: 1 and 2
// give 0x10002, 2 and 1 give 0x20001.
std::uint32_t PairKey(std::uint32_t first, std::uint32_t second)
{
    return (first << 16) | second;
}

// How many bytes the UTF-8 character that begins with this byte takes; 0 for a byte that
// begins none.
int LengthOf(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and from 0xF5 on the code point
    // would exceed 0x10FFFF, so neither counts as a lead byte.
    if (lead >= 0xC2 && lead < 0xE0) {
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    return lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
}

// The code points of a UTF-8 text; a byte that begins no well-formed character stands for the
// replacement character.
std::u32string CodePoints(const std::string& text)
{
    std::u32string points;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = LengthOf(lead);
        // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2, 0xC3 & 0x1F
        // is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        bool wellFormed = length > 0 && at + length <= text.size();
        for (int i = 1; wellFormed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            wellFormed = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by the length. A lower one is an
        // overlong form: E0 80 80 decodes to 0, which is below 0x800, and is refused. Surrogates
        // are refused too.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        wellFormed = wellFormed && point >= least[length] && point <= 0x10FFFF &&
                     (point < 0xD800 || point > 0xDFFF);
        points.push_back(wellFormed ? point : kReplacement);
        // After a bad byte only that byte is passed over, so a good character right behind it is
        // still found. A broken sequence can therefore give several replacement characters.
        at += wellFormed ? length : 1;
    }
    return points;
}

} // namespace

// A glyph is known by its place in `glyphs`, and both maps speak in those places, so the vector
// must keep its order once they are filled. The maps are keyed by the characters a glyph writes
// and by PairKey.
struct BakedFont::Size
{
    int pixelSize = 0;
    int ascent = 0;
    int height = 0;
    std::vector<Glyph> glyphs;
    std::unordered_map<std::u32string, std::uint16_t> glyphOf;
    std::unordered_map<std::uint32_t, std::int32_t> kerning;
};

BakedFont::BakedFont(std::vector<Size> sizes) : sizes_(std::move(sizes)) {}
// The moves and the destructor are defaulted here rather than in the header because the vector
// needs Size to be complete for them.
BakedFont::BakedFont(BakedFont&&) noexcept = default;
BakedFont& BakedFont::operator=(BakedFont&&) noexcept = default;
BakedFont::~BakedFont() = default;

BakedFont BakedFont::Load(const std::string& nativePath)
{
    const auto fail = [&](const std::string& reason) {
        return EFontLoadError("Cannot load font \"" + nativePath + "\": " + reason);
    };
    TDataFile file(nativePath, kLargestFontFile, "font");
    if (!file.IsOpen()) {
        throw fail(file.Missing() ? "file not found" : file.Failure());
    }
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    const std::int64_t read = file.ReadAll(bytes.data());
    if (read < 0) {
        throw fail(file.Failure());
    }
    // Cut to what was really read, so that Reader reports a short read as a cut-short file instead
    // of parsing the zeros left behind it.
    bytes.resize(static_cast<std::size_t>(read));

    // Whatever Reader or the checks below throw as a runtime_error is caught at the end and thrown
    // again as EFontLoadError with the path in it.
    try {
        Reader reader(bytes);
        if (reader.Bytes(sizeof kMagic) != std::string(kMagic, sizeof kMagic)) {
            throw std::runtime_error("it is not a font of this game");
        }
        std::vector<Size> sizes(reader.Unsigned(2));
        // Nearest dereferences the smallest element it finds, so a font must have at least one
        // size.
        if (sizes.empty()) {
            throw std::runtime_error("it holds no size");
        }
        for (Size& size : sizes) {
            size.pixelSize = static_cast<int>(reader.Unsigned(2));
            size.ascent = static_cast<int>(reader.Unsigned(2));
            size.height = static_cast<int>(reader.Unsigned(2));
            size.glyphs.resize(reader.Unsigned(2));
            const std::uint32_t pairs = reader.Unsigned(2);
            for (std::size_t g = 0; g < size.glyphs.size(); ++g) {
                Glyph& glyph = size.glyphs[g];
                const std::uint32_t length = reader.Unsigned(1);
                if (length < 1 || length > kLongestLigature) {
                    throw std::runtime_error("a glyph writes " + std::to_string(length) +
                                             " characters");
                }
                std::u32string characters;
                for (std::uint32_t i = 0; i < length; ++i) {
                    characters.push_back(reader.Unsigned(4));
                }
                // If two glyphs write the same characters the first one stays in the map. The
                // later one still keeps its place, so the numbers in the kerned pairs hold.
                size.glyphOf.emplace(characters, static_cast<std::uint16_t>(g));
                glyph.script = static_cast<int>(reader.Unsigned(1));
                glyph.advance = reader.Signed32();
                glyph.left = reader.Signed16();
                glyph.top = reader.Signed16();
                glyph.width = static_cast<int>(reader.Unsigned(2));
                glyph.rows = static_cast<int>(reader.Unsigned(2));
                // Reading exactly this many bytes, or failing, is what keeps the index in
                // Glyph::Set inside the string.
                glyph.bits = reader.Bytes(static_cast<std::size_t>((glyph.width + 7) / 8) *
                                          static_cast<std::size_t>(glyph.rows));
            }
            for (std::uint32_t p = 0; p < pairs; ++p) {
                const std::uint32_t first = reader.Unsigned(2);
                const std::uint32_t second = reader.Unsigned(2);
                if (first >= size.glyphs.size() || second >= size.glyphs.size()) {
                    throw std::runtime_error("a kerned pair names a glyph it does not hold");
                }
                size.kerning[PairKey(first, second)] = reader.Signed32();
            }
        }
        if (!reader.AtEnd()) {
            throw std::runtime_error("bytes follow its last size");
        }
        return BakedFont(std::move(sizes));
    } catch (const std::runtime_error& broken) {
        throw fail(broken.what());
    }
}

const BakedFont::Size& BakedFont::Nearest(int pixelSize) const
{
    // On a tie the size that stands first in the file wins: with 12 before 16, a request for 14
    // gets 12.
    return *std::min_element(sizes_.begin(), sizes_.end(), [&](const Size& a, const Size& b) {
        return std::abs(a.pixelSize - pixelSize) < std::abs(b.pixelSize - pixelSize);
    });
}

namespace {

// Each character's script, as the font is asked for the text: a run of one script at a time,
// characters of every script joining the script before them (or, at the start, the first one
// after them).
std::vector<int> ScriptsOf(const BakedFont::Size& size, const std::u32string& points)
{
    std::vector<int> scripts(points.size(), 0);
    int script = 0;
    for (std::size_t at = 0; at < points.size(); ++at) {
        const auto found = size.glyphOf.find(points.substr(at, 1));
        const int own = found != size.glyphOf.end() ? size.glyphs[found->second].script : 0;
        // True just once, at the first character with a script of its own: in "12 a" the digits
        // and the space before the letter take its script. A text without such a character stays
        // all 0, which makes it a single run. Characters that are not baked count as 0 as well.
        if (own != 0 && script == 0) {
            std::fill(scripts.begin(), scripts.begin() + static_cast<std::ptrdiff_t>(at), own);
        }
        script = own != 0 ? own : script;
        scripts[at] = script;
    }
    return scripts;
}

struct PlacedGlyph
{
    std::uint16_t glyph;
    // Whether it begins a run of another script than the glyph before: no kerning between.
    bool newRun;
};

// The glyphs in order, each the longest run of characters of one script that the font joins
// into one; a character not baked is the replacement character.
std::vector<PlacedGlyph> GlyphsOf(const BakedFont::Size& size, const std::u32string& points)
{
    const std::vector<int> scripts = ScriptsOf(size, points);
    const auto replacement = size.glyphOf.find(std::u32string(1, kReplacement));
    std::vector<PlacedGlyph> glyphs;
    for (std::size_t at = 0; at < points.size();) {
        const bool newRun = at == 0 || scripts[at] != scripts[at - 1];
        std::size_t taken = 0;
        // Longest first, so that "ffi" is tried whole, then as "ff", then as "f". The loop ends as
        // soon as something is taken.
        for (std::size_t length = std::min<std::size_t>(kLongestLigature, points.size() - at);
             length > 0 && taken == 0; --length) {
            const auto found = size.glyphOf.find(points.substr(at, length));
            const bool oneScript =
                std::all_of(scripts.begin() + static_cast<std::ptrdiff_t>(at),
                            scripts.begin() + static_cast<std::ptrdiff_t>(at + length),
                            [&](int s) { return s == scripts[at]; });
            if (found != size.glyphOf.end() && oneScript) {
                glyphs.push_back({found->second, newRun});
                taken = length;
            }
        }
        // If this size lacks the replacement character too, the character is dropped without a
        // glyph. Either way the next line moves on by at least one, so the loop ends.
        if (taken == 0 && replacement != size.glyphOf.end()) {
            glyphs.push_back({replacement->second, newRun});
        }
        at += std::max<std::size_t>(taken, 1);
    }
    return glyphs;
}

// The runs of set pixels of a box, row by row.
std::vector<TextRun> RunsOf(const std::vector<std::uint8_t>& lit, int width, int height)
{
    std::vector<TextRun> runs;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = lit.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int first = x;
            // Leaves x just past the run, where the outer loop goes on: a row 0 1 1 0 1 gives a
            // run at 1 of length 2 and one at 4 of length 1.
            while (x < width && row[x] != 0) {
                ++x;
            }
            runs.push_back({y, first, x - first});
        }
    }
    return runs;
}

} // namespace

TextMask BakedFont::Render(const std::string& text, int pixelSize) const
{
    const Size& size = Nearest(pixelSize);
    const std::vector<PlacedGlyph> glyphs = GlyphsOf(size, CodePoints(text));

    // Where each glyph's pen stands, in 1/64 pixel: the font's advances, kerned within a run.
    std::vector<std::int64_t> pens;
    std::int64_t pen = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Kerning moves the pen before the glyph's place is noted, so it shifts this glyph and all
        // that follow, and counts in the width.
        if (i > 0 && !glyphs[i].newRun) {
            const auto kerned = size.kerning.find(PairKey(glyphs[i - 1].glyph, glyphs[i].glyph));
            pen += kerned != size.kerning.end() ? kerned->second : 0;
        }
        pens.push_back(pen);
        pen += size.glyphs[glyphs[i].glyph].advance;
    }

    TextMask mask;
    // The advance rounded half up, as the font's metrics give a text's width.
    mask.width = static_cast<int>(std::max<std::int64_t>((pen + 32) >> 6, 0));
    mask.height = size.height;
    // An empty text ends here, and so does one whose advances add up to less than half a pixel;
    // the mask then has a height but no runs.
    if (mask.width == 0) {
        return mask;
    }
    // Each glyph stands at the pixel its pen falls in; what reaches out of the box is cut off.
    std::vector<std::uint8_t> lit(static_cast<std::size_t>(mask.width) * mask.height, 0);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = size.glyphs[glyphs[i].glyph];
        // The shift rounds down for negative pens too: 100 gives pixel 1, and -10 gives pixel -1
        // where a division would give 0.
        const int left = static_cast<int>(pens[i] >> 6) + glyph.left;
        const int top = size.ascent + glyph.top;
        // Starts at the first row inside the box: with ascent 12 and glyph.top -14, top is -2 and
        // rows 0 and 1 are skipped. The columns work the same way, so the index into lit stays in
        // range.
        for (int y = std::max(0, -top); y < glyph.rows && top + y < mask.height; ++y) {
            for (int x = std::max(0, -left); x < glyph.width && left + x < mask.width; ++x) {
                if (glyph.Set(x, y)) {
                    // Setting a flag lets overlapping glyphs merge, so no pixel ends up in two
                    // runs.
                    lit[static_cast<std::size_t>(top + y) * mask.width + left + x] = 1;
                }
            }
        }
    }
    mask.runs = RunsOf(lit, mask.width, mask.height);
    return mask;
}
