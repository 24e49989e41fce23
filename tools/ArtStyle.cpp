/*
 * Builds the shared look from layers painted widest and faintest first. Outlines go through
 * NeonStroke, and glowing text becomes an outline in TextPath before NeonText paints it; both lay
 * down Glow under the sharp line. RingedPlanet and Card reuse NeonStroke, while SpaceBackdrop
 * places its hazes and stars from seeded noise. LoadFonts has to run before text is measured or
 * drawn, because Font asks for the family by name alone. The public painting functions save and
 * restore the painter, so the caller's pen, brush and clip survive them.
 */
#include "tools/ArtStyle.h"

#include "tools/SeededNoise.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <stdexcept>
#include <string>

namespace Art {
namespace {

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// The alpha replaces the colour's own instead of scaling it, so an edge colour passed in at alpha
// 200 still glows at the strengths listed in Glow.
QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// An amount of 0 keeps the colour and 1 gives white. A channel of 100 at 0.65 becomes 100 + 155 *
// 0.65 = 200.75, rounded to 201; alpha is kept.
QColor TowardsWhite(const QColor& colour, qreal amount)
{
    auto mix = [amount](int c) { return static_cast<int>(std::lround(c + (255 - c) * amount)); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()), colour.alpha());
}

QPen RoundPen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The glow is a few ever wider, ever fainter strokes under the line itself.
void Glow(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width,
          qreal glow)
{
    struct Layer
    {
        qreal extra;
        int alpha;
    };
    // The strokes overlap, so their alphas add up towards the line. `glow` scales the extra width
    // but not the alpha: width 1.2 with glow 0.5 gives strokes 5.7, 4.2, 2.95 and 2.1 wide.
    const Layer layers[] = {{9.0, 18}, {6.0, 30}, {3.5, 55}, {1.8, 90}};
    for (const Layer& layer : layers) {
        painter.strokePath(path,
                           RoundPen(WithAlpha(colour, layer.alpha), width + layer.extra * glow));
    }
}

// Without a matching flag the text starts at the left and top of the box. It is neither wrapped
// nor shrunk, so a text wider than the box sticks out and the caller has to choose a fitting font.
QPainterPath TextPath(const QRectF& box, int flags, const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    qreal x = box.left();
    if (flags & Qt::AlignHCenter) {
        x = box.center().x() - width / 2;
    } else if (flags & Qt::AlignRight) {
        x = box.right() - width;
    }
    // Cap height centring: Cyrillic and Latin capitals sit visually in the middle of the box.
    qreal baseline = box.top() + metrics.ascent();
    if (flags & Qt::AlignVCenter) {
        // With a cap height of 20 and the box centre at y = 50 the baseline lands at 60, so
        // capitals span 40 to 60. Descenders are ignored.
        baseline = box.center().y() + metrics.capHeight() / 2;
    } else if (flags & Qt::AlignBottom) {
        baseline = box.bottom() - metrics.descent();
    }
    QPainterPath path;
    path.addText(QPointF(x, baseline), font, text);
    return path;
}

} // namespace

void LoadFonts()
{
    for (const char* file : kFontFiles) {
        // A negative id means failure. Stopping here matters, because Qt would otherwise
        // substitute another family and the pictures would change without an error. A
        // QGuiApplication must already exist.
        if (QFontDatabase::addApplicationFont(QString::fromUtf8(file)) < 0) {
            throw std::runtime_error(std::string("cannot load the font ") + file +
                                     " (install fonts-dejavu-core)");
        }
    }
}

QFont Font(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Without merging, a glyph the face lacks is not borrowed from another installed font, which
    // would make the picture depend on the machine.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void NeonStroke(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width,
                qreal glow)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (glow > 0) {
        Glow(painter, path, colour, width, glow);
    }
    painter.strokePath(path, RoundPen(colour, width));
    if (width >= 1.5) {
        painter.strokePath(path, RoundPen(TowardsWhite(colour, 0.65), width * 0.4));
    }
    painter.restore();
}

void NeonText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, const QColor& colour, qreal glow)
{
    const QPainterPath path = TextPath(box, flags, text, font);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (glow > 0) {
        Glow(painter, path, colour, 1.0, glow);
    }
    // The outline grows with the font: 28 pixels give a width of 2, and sizes below about 17 stay
    // at 1.2. The fill painted afterwards covers its inner half.
    painter.strokePath(path, RoundPen(colour, std::max<qreal>(1.2, font.pixelSize() / 14.0)));
    const QRectF bounds = path.boundingRect();
    // The gradient spans the glyphs' own bounds, not the box, so the letters show the full fade
    // however tall the box is.
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0.0, TowardsWhite(colour, 0.9));
    fill.setColorAt(1.0, TowardsWhite(colour, 0.45));
    painter.fillPath(path, fill);
    painter.restore();
}

void BodyText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, const QColor& colour)
{
    painter.save();
    painter.setFont(font);
    // The shadow goes first, one pixel right and down, so that the text lies over it.
    painter.setPen(QColor(0, 0, 0, 170));
    painter.drawText(box.translated(1, 1), flags, text);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

void SpaceBackdrop(QPainter& painter, const QRectF& area, std::uint32_t seed, qreal density)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(22, 10, 56));
    sky.setColorAt(0.45, Space);
    sky.setColorAt(1.0, QColor(16, 6, 38));
    painter.fillRect(area, sky);

    // Hazes and stars draw from this one object, so adding or removing a draw in the haze loop
    // also changes the stars.
    SeededNoise noise(seed);
    const QColor hazes[] = {Violet, Pink, QColor(30, 140, 200)};
    for (int i = 0; i < 5; ++i) {
        const QPointF centre(area.left() + noise.Unit() * area.width(),
                             area.top() + noise.Unit() * area.height());
        const qreal radius = noise.Between(0.25, 0.5) * area.width();
        QRadialGradient haze(centre, radius);
        haze.setColorAt(0.0, WithAlpha(hazes[i % 3], static_cast<int>(noise.Between(22, 40))));
        // The rim keeps the haze's colour and drops only its alpha, so the disc ends without a
        // visible edge.
        haze.setColorAt(1.0, WithAlpha(hazes[i % 3], 0));
        painter.setBrush(haze);
        painter.drawEllipse(centre, radius, radius);
    }

    // One star per 900 square units at density 1: an area of 640 x 480 gets 341.
    const int stars = static_cast<int>(area.width() * area.height() / 900.0 * density);
    const QColor tints[] = {QColor(255, 255, 255), QColor(190, 215, 255), QColor(255, 210, 235),
                            QColor(210, 255, 250)};
    for (int i = 0; i < stars; ++i) {
        const QPointF at(area.left() + noise.Unit() * area.width(),
                         area.top() + noise.Unit() * area.height());
        // The power pushes values down, so faint stars outnumber bright ones. A draw of 0.5 gives
        // brightness 0.22, radius 0.65 and alpha 110.
        const qreal brightness = std::pow(noise.Unit(), 2.2);
        const QColor tint = tints[noise.Next() % 4];
        const qreal radius = 0.45 + brightness * 0.9;
        painter.setBrush(WithAlpha(tint, static_cast<int>(70 + 185 * brightness)));
        painter.drawEllipse(at, radius, radius);
        if (brightness > 0.72) {
            // The brightest few get a halo and a four-pointed glint.
            QRadialGradient halo(at, 6.0);
            halo.setColorAt(0.0, WithAlpha(tint, 90));
            halo.setColorAt(1.0, WithAlpha(tint, 0));
            painter.setBrush(halo);
            painter.drawEllipse(at, 6.0, 6.0);
            painter.setPen(QPen(WithAlpha(tint, 110), 0.8));
            painter.drawLine(at - QPointF(5, 0), at + QPointF(5, 0));
            painter.drawLine(at - QPointF(0, 5), at + QPointF(0, 5));
            // The glint needed a pen; left on, it would outline the stars that follow.
            painter.setPen(Qt::NoPen);
        }
    }
    painter.restore();
}

void RingedPlanet(QPainter& painter, const QPointF& centre, qreal radius, const QColor& body,
                  const QColor& ring)
{
    // Centred on the origin, because drawRingHalf moves the painter to the planet's centre before
    // it uses the box.
    const QRectF ringBox(-radius * 1.55, -radius * 0.28, radius * 3.1, radius * 0.56);
    auto drawRingHalf = [&](bool front) {
        painter.save();
        painter.translate(centre);
        painter.rotate(-14);
        // The clip is set after the rotation, so the cut between back and front runs along the
        // tilted ring's long axis.
        painter.setClipRect(front ? QRectF(-radius * 2, 0, radius * 4, radius)
                                  : QRectF(-radius * 2, -radius, radius * 4, radius));
        QPainterPath band;
        band.addEllipse(ringBox);
        band.addEllipse(
            ringBox.adjusted(radius * 0.12, radius * 0.04, -radius * 0.12, -radius * 0.04));
        // The path's default odd-even rule leaves the inner ellipse empty, so only the band
        // between the two is filled.
        painter.fillPath(band, WithAlpha(ring, 70));
        NeonStroke(painter, band, WithAlpha(ring, 200), 1.2, 0.5);
        painter.restore();
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawRingHalf(false);
    QRadialGradient atmosphere(centre, radius * 1.18);
    // The stop at 0.8 lies at 0.944 of the planet's radius, just inside the rim. The disc painted
    // next hides the inner part and leaves a halo that fades out at 1.18.
    atmosphere.setColorAt(0.8, WithAlpha(body, 90));
    atmosphere.setColorAt(1.0, WithAlpha(body, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(atmosphere);
    painter.drawEllipse(centre, radius * 1.18, radius * 1.18);
    // The light's centre sits up and to the left. The lower right rim is about 1.64 radii away,
    // beyond the gradient's end at 1.5, and so gets the darkest colour.
    QRadialGradient shade(centre + QPointF(-radius * 0.45, -radius * 0.45), radius * 1.5);
    shade.setColorAt(0.0, TowardsWhite(body, 0.35));
    shade.setColorAt(0.45, body);
    shade.setColorAt(1.0, QColor(8, 4, 24));
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
    // Soft bands across the disc, clipped to it.
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    painter.setClipPath(disc);
    // Even steps are light and odd ones dark, with centres up to 0.84 of the radius from the
    // middle. The ellipses are wider than the disc, so the clip gives them their ends.
    for (int i = -3; i <= 3; ++i) {
        painter.setBrush(WithAlpha(i % 2 == 0 ? TowardsWhite(body, 0.3) : QColor(10, 4, 30), 28));
        painter.drawEllipse(QPointF(centre.x(), centre.y() + i * radius * 0.28), radius * 1.3,
                            radius * 0.09);
    }
    painter.setClipping(false);
    painter.restore();
    // The front half comes last so that it crosses over the disc, which has already covered part
    // of the back half.
    drawRingHalf(true);
}

void Card(QPainter& painter, const QRectF& box, const QColor& edge)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = RoundedBox(box, 10);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, QColor(24, 18, 60, 200));
    fill.setColorAt(1.0, QColor(10, 8, 30, 200));
    painter.fillPath(shape, fill);
    painter.restore();
    NeonStroke(painter, shape, WithAlpha(edge, 200), 1.2, 0.5);
}

QPainterPath RoundedBox(const QRectF& box, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

} // namespace Art
