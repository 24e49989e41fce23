/*
 * Renders each text twice, through RenderedText and through a QPainter, brings both results into
 * masks of horizontal runs and counts the pixels where they disagree. ExpectAsQtPaintsIt joins the
 * two sides: PaintedByQt makes the reference and reads it back with PaintedRuns, while
 * DifferingPixels compares the masks as sets. Game texts, the baked character ranges and seeded
 * random mixes go through that one check. The last two tests load fonts directly, to see which
 * size an unbaked one falls back to and how damaged files are refused. The path data/font.bin is
 * relative, so the tests need a working directory that holds it.
 */
#include "platform/drawing/BakedFont.h"
#include "platform/drawing/TextCache.h"
#include "tests/support/TempDir.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The baked font against DejaVu Sans itself: every text a canvas writes must come out as Qt
// paints it without smoothing, pixel for pixel, in a box of the same width and height.
namespace {

// The canvases' sizes in points: 8 until told otherwise, 10, and 20 for the game's texts.
const int kPointSizes[] = {8, 10, 20};

// The runs of an image painted white on black, row by row.
std::vector<TextRun> PaintedRuns(const QImage& image)
{
    std::vector<TextRun> runs;
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            if (image.pixel(x, y) == qRgb(0, 0, 0)) {
                ++x;
                continue;
            }
            // The run ends at a black pixel or at the right edge, so one that touches the edge is
            // closed too. A row of black, white, white, black, white gives the runs {y, 1, 2} and
            // {y, 4, 1}.
            const int first = x;
            while (x < image.width() && image.pixel(x, y) != qRgb(0, 0, 0)) {
                ++x;
            }
            runs.push_back({y, first, x - first});
        }
    }
    return runs;
}

TextMask PaintedByQt(const std::string& text, int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString line = QString::fromStdString(text);
    TextMask mask;
    // The box is as wide as the pen's advance, not as the ink: whatever a glyph paints left of its
    // pen or past the advance is clipped by the image, and the baked mask has to be clipped alike.
    mask.width = metrics.horizontalAdvance(line);
    mask.height = metrics.height();
    // Text without an advance, such as the empty one, would make a null image that no painter can
    // draw on. Its mask keeps the line's height and has no runs.
    if (mask.width > 0) {
        QImage image(mask.width, mask.height, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // drawText takes the baseline as its y, so the ascent puts the top of the line at row 0.
        painter.drawText(0, metrics.ascent(), line);
        painter.end();
        mask.runs = PaintedRuns(image);
    }
    return mask;
}

// Spreads the runs into (x, row) pairs, so that two masks which cut the same pixels into different
// runs still count as equal.
std::set<std::pair<int, int>> PixelsOf(const TextMask& mask)
{
    std::set<std::pair<int, int>> pixels;
    for (const TextRun& run : mask.runs) {
        for (int x = run.first; x < run.first + run.length; ++x) {
            pixels.insert({x, run.row});
        }
    }
    return pixels;
}

// Counts the pixels set in one mask but not in the other, looking both ways. With pixels 1 and 2
// of a row in a, and 2 and 3 in b, the result is 2.
int DifferingPixels(const TextMask& a, const TextMask& b)
{
    const std::set<std::pair<int, int>> inA = PixelsOf(a);
    const std::set<std::pair<int, int>> inB = PixelsOf(b);
    int differing = 0;
    for (const auto& pixel : inA) {
        differing += inB.count(pixel) == 0 ? 1 : 0;
    }
    for (const auto& pixel : inB) {
        differing += inA.count(pixel) == 0 ? 1 : 0;
    }
    return differing;
}

void ExpectAsQtPaintsIt(const std::string& text)
{
    for (int points : kPointSizes) {
        const int pixelSize = FontPixelSize(points);
        SCOPED_TRACE(text + " at " + std::to_string(pixelSize) + " px");
        const TextMask qt = PaintedByQt(text, pixelSize);
        const TextMask& baked = *RenderedText(text, pixelSize);
        // The pixel count below says nothing about the box: a wrong advance after the last glyph
        // would leave it at 0, so width and height are compared by themselves.
        EXPECT_EQ(baked.width, qt.width);
        EXPECT_EQ(baked.height, qt.height);
        EXPECT_EQ(DifferingPixels(baked, qt), 0);
    }
}

std::string Utf8(char32_t c)
{
    return QString::fromUcs4(&c, 1).toStdString();
}

} // namespace

TEST(BakedFont, WritesTheGameTextsAsTheFontPaintsThem)
{
    // The two ten-digit numbers are the ends of the 32-bit int range, and the empty text tries a
    // box of no width.
    std::vector<std::string> texts = {"Бонус: ",
                                      "Очки 0",
                                      "Очки 2147483647",
                                      "Здоровье 100",
                                      "Здоровье -10",
                                      "Здоровье -2147483648",
                                      ""};
    // The score popups' values, and each digit alone.
    for (int value = 0; value < 400; ++value) {
        texts.push_back(std::to_string(value));
    }
    for (const std::string& text : texts) {
        ExpectAsQtPaintsIt(text);
    }
}

TEST(BakedFont, WritesEveryBakedCharacterAndTheFontsPairsAndLigatures)
{
    std::string ascii;
    // These are the 95 printable ASCII characters; the bound leaves out 0x7F, a control character.
    for (char c = 0x20; c < 0x7F; ++c) {
        ascii += c;
    }
    std::string cyrillic;
    for (char32_t c = 0x400; c < 0x460; ++c) {
        cyrillic += Utf8(c);
    }
    // The last entry is the UTF-8 form of U+FFFD, the replacement character, which lies outside
    // both ranges above.
    const std::string texts[] = {
        ascii,
        cyrillic,
        // Pairs the font kerns, closer or further apart.
        "AVATAR Tea LYNX F. P, Wo -T- J-",
        // A hyphen after a Cyrillic letter belongs to its run: no kerning with the Latin after.
        "Ы-V ў-A -V",
        // Ligatures, also running into each other and into kerned pairs.
        "fi fl ff ffi ffl fff fffi office waffle f. ff-",
        "Hello, Мир! Счёт: 42 (x2) Ѐ Ё Ђ ѝ џ",
        // A glyph that reaches left of its pen at the box's left edge, and beyond its right.
        "j",
        "jjj",
        "f",
        "_/_",
        "\xEF\xBF\xBD",
    };
    for (const std::string& text : texts) {
        ExpectAsQtPaintsIt(text);
    }
    // Alone, each character starts at the left edge of its box and has no neighbour to kern or
    // join with.
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        ExpectAsQtPaintsIt(Utf8(c));
    }
    for (char32_t c = 0x400; c < 0x460; ++c) {
        ExpectAsQtPaintsIt(Utf8(c));
    }
}

TEST(BakedFont, WritesSeededRandomMixesAsTheFontPaintsThem)
{
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        characters.push_back(c);
    }
    for (char32_t c = 0x400; c < 0x460; ++c) {
        characters.push_back(c);
    }
    // The letters that join and kern come up often, so that their meetings are tried.
    for (char32_t c : std::u32string(U"ffffiilTAVLY.-")) {
        // A repeated letter adds an entry each time: f ends up with 5 of the 205 entries, a letter
        // not listed here with 1.
        characters.push_back(c);
    }
    // The fixed seed makes the engine give the same numbers on each run, so a failing text comes
    // up again with the same standard library.
    std::mt19937 random(20240601);
    // Both ends of the distribution are included, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, characters.size() - 1);
    std::uniform_int_distribution<int> length(1, 16);
    for (int i = 0; i < 300; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += Utf8(characters[pick(random)]);
        }
        ExpectAsQtPaintsIt(text);
    }
}

TEST(BakedFont, WritesASizeNotBakedAtTheNearestBakedOne)
{
    const BakedFont font = BakedFont::Load("data/font.bin");
    const TextMask at12 = font.Render("Очки 5", 12);
    const TextMask at11 = font.Render("Очки 5", 11);
    EXPECT_EQ(at12.width, at11.width);
    EXPECT_EQ(DifferingPixels(at12, at11), 0);
    const TextMask at100 = font.Render("Очки 5", 100);
    const TextMask at27 = font.Render("Очки 5", 27);
    EXPECT_EQ(at100.width, at27.width);
    EXPECT_EQ(DifferingPixels(at100, at27), 0);
    // Without this, a font that drew one size for any request would pass the comparisons above.
    EXPECT_NE(at11.width, at27.width);
}

// A broken font file is refused with the file's name and what is wrong with it.
TEST(BakedFontFile, ABrokenFileIsRefusedNamingItAndWhy)
{
    std::ifstream in("data/font.bin", std::ios::binary);
    const std::string good(std::istreambuf_iterator<char>(in), {});
    // The cuts below at 8 and 12 bytes need a file longer than that.
    ASSERT_GT(good.size(), 100u);
    std::string badMagic = good;
    badMagic[1] = 'X';
    const std::string noSizes = good.substr(0, 8) + std::string(2, '\0');

    const struct
    {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty.bin", "", "the file ends too soon"},
        {"header.bin", good.substr(0, 12), "the file ends too soon"},
        {"half.bin", good.substr(0, good.size() / 2), "the file ends too soon"},
        {"short.bin", good.substr(0, good.size() - 1), "the file ends too soon"},
        {"longer.bin", good + "x", "bytes follow its last size"},
        {"magic.bin", badMagic, "it is not a font of this game"},
        {"bitmap.bin", "BM" + good.substr(2), "it is not a font of this game"},
        {"nosizes.bin", noSizes, "it holds no size"},
    };
    TempDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.bytes).string();
        try {
            BakedFont::Load(path);
            ADD_FAILURE() << "loaded";
        } catch (const EFontLoadError& error) {
            // The whole message is compared, so the path and the reason must both match. An
            // exception of another type is not caught here and fails the test.
            EXPECT_EQ(std::string(error.what()), "Cannot load font \"" + path + "\": " + c.why);
        }
    }
    const std::string missing = (folder.Path() / "none.bin").string();
    try {
        BakedFont::Load(missing);
        ADD_FAILURE() << "loaded";
    } catch (const EFontLoadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot load font \"" + missing + "\": file not found");
    }
    // The unchanged bytes, written the same way, must load: the refusals above then come from the
    // damage and not from the copying.
    EXPECT_NO_THROW(BakedFont::Load(folder.Write("good.bin", good).string()));
}
