#include "tools/FontBaking.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The canvases' sizes 8 (every canvas until told otherwise), 10 and 20 (the game's texts) in
// points at 96 dots per inch.
constexpr int kPixelSizes[] = {11, 13, 27};

// Every character a canvas can write: printable ASCII, the Cyrillic block the game's Russian
// comes from, and the replacement character that stands for anything else.
std::vector<char32_t> Characters()
{
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        characters.push_back(c);
    }
    for (char32_t c = 0x400; c <= 0x45F; ++c) {
        characters.push_back(c);
    }
    characters.push_back(0xFFFD);
    return characters;
}

QFont CanvasFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QString TextOf(const std::u32string& characters)
{
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

// The glyphs the font shapes a text into, with their positions.
QGlyphRun Shaped(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) {
        throw std::runtime_error("DejaVu Sans does not write \"" + text.toStdString() +
                                 "\" in one run (install fonts-dejavu-core)");
    }
    return runs.front();
}

std::int32_t InSixtyFourths(qreal pixels)
{
    return static_cast<std::int32_t>(std::lround(pixels * 64));
}

struct Glyph
{
    std::u32string characters;
    // The script its characters belong to; 0 for those that take their neighbours' (spaces,
    // digits, punctuation).
    int script = 0;
    std::int32_t advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    // Row by row, each row in whole bytes, the leftmost pixel in the top bit.
    QByteArray bits;
};

// One glyph painted as the canvas paints a text, its set pixels cut out with their place from
// the pen on the baseline.
Glyph Baked(const std::u32string& characters, const QFont& font)
{
    const QFontMetrics metrics(font);
    Glyph glyph;
    glyph.characters = characters;
    const QChar::Script script = QChar::script(characters.front());
    glyph.script = script <= QChar::Script_Common ? 0 : script;
    glyph.advance = InSixtyFourths(QFontMetricsF(font).horizontalAdvance(TextOf(characters)));
    // Room on every side for glyphs that reach out of their advance.
    const int margin = 2 * font.pixelSize();
    QImage image(metrics.horizontalAdvance(TextOf(characters)) + 2 * margin,
                 metrics.height() + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(margin, margin + metrics.ascent(), TextOf(characters));
    }
    QRect set;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                set |= QRect(x, y, 1, 1);
            }
        }
    }
    if (set.isEmpty()) {
        return glyph;
    }
    glyph.left = set.left() - margin;
    glyph.top = set.top() - (margin + metrics.ascent());
    glyph.width = set.width();
    glyph.rows = set.height();
    const int rowBytes = (glyph.width + 7) / 8;
    glyph.bits = QByteArray(rowBytes * glyph.rows, '\0');
    for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (image.pixel(set.left() + x, set.top() + y) != qRgb(0, 0, 0)) {
                glyph.bits[y * rowBytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
    }
    return glyph;
}

// The characters the font writes as one glyph of their own: each baked character, and the
// ligatures that a run of them forms (DejaVu Sans joins "ff", "fi", "fl" and longer ones).
std::vector<std::u32string> Units(const std::vector<char32_t>& characters, const QFont& font)
{
    std::vector<std::u32string> units;
    for (char32_t c : characters) {
        if (!QRawFont::fromFont(font).supportsCharacter(c)) {
            throw std::runtime_error("DejaVu Sans has no glyph for U+" +
                                     QString::number(c, 16).toUpper().toStdString() +
                                     " (install fonts-dejavu-core)");
        }
        units.push_back({c});
    }
    for (std::size_t grown = 0; grown < units.size(); ++grown) {
        for (char32_t c : characters) {
            const std::u32string longer = units[grown] + c;
            if (Shaped(TextOf(longer), font).glyphIndexes().size() == 1) {
                units.push_back(longer);
            }
        }
    }
    return units;
}

void Append(QByteArray& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void AppendGlyph(QByteArray& bytes, const Glyph& glyph)
{
    Append(bytes, static_cast<std::uint32_t>(glyph.characters.size()), 1);
    for (char32_t c : glyph.characters) {
        Append(bytes, c, 4);
    }
    Append(bytes, static_cast<std::uint32_t>(glyph.script), 1);
    Append(bytes, static_cast<std::uint32_t>(glyph.advance), 4);
    Append(bytes, static_cast<std::uint32_t>(glyph.left), 2);
    Append(bytes, static_cast<std::uint32_t>(glyph.top), 2);
    Append(bytes, static_cast<std::uint32_t>(glyph.width), 2);
    Append(bytes, static_cast<std::uint32_t>(glyph.rows), 2);
    bytes.append(glyph.bits);
}

void AppendSize(QByteArray& bytes, int pixelSize, const std::vector<char32_t>& characters)
{
    const QFont font = CanvasFont(pixelSize);
    const QFontMetrics metrics(font);
    const std::vector<std::u32string> units = Units(characters, font);
    std::vector<Glyph> glyphs;
    for (const std::u32string& unit : units) {
        glyphs.push_back(Baked(unit, font));
    }

    // A pair's kerning is how far the second glyph stands from where the first's advance ends,
    // when the two are of one script: the font is asked for a run of each script on its own.
    struct Pair
    {
        std::uint32_t first;
        std::uint32_t second;
        std::int32_t kerning;
    };
    std::vector<Pair> pairs;
    for (std::size_t a = 0; a < units.size(); ++a) {
        for (std::size_t b = 0; b < units.size(); ++b) {
            const QGlyphRun run = Shaped(TextOf(units[a] + units[b]), font);
            if (run.glyphIndexes().size() != 2) {
                continue; // a ligature, baked as a glyph of its own
            }
            const std::int32_t kerning =
                InSixtyFourths(run.positions()[1].x() - run.positions()[0].x()) - glyphs[a].advance;
            if (kerning != 0) {
                pairs.push_back(
                    {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), kerning});
            }
        }
    }

    Append(bytes, static_cast<std::uint32_t>(pixelSize), 2);
    Append(bytes, static_cast<std::uint32_t>(metrics.ascent()), 2);
    Append(bytes, static_cast<std::uint32_t>(metrics.height()), 2);
    Append(bytes, static_cast<std::uint32_t>(glyphs.size()), 2);
    Append(bytes, static_cast<std::uint32_t>(pairs.size()), 2);
    for (const Glyph& glyph : glyphs) {
        AppendGlyph(bytes, glyph);
    }
    for (const Pair& pair : pairs) {
        Append(bytes, pair.first, 2);
        Append(bytes, pair.second, 2);
        Append(bytes, static_cast<std::uint32_t>(pair.kerning), 4);
    }
}

} // namespace

QByteArray BakedFontFile()
{
    QByteArray bytes("ZFONT1\n", 8);
    Append(bytes, std::size(kPixelSizes), 2);
    const std::vector<char32_t> characters = Characters();
    for (int pixelSize : kPixelSizes) {
        AppendSize(bytes, pixelSize, characters);
    }
    return bytes;
}
