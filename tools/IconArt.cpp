/*
 * Draws one icon in a fixed 256-unit square and sends it either to an image or to an SVG file.
 * Both outputs go through DrawIcon, which layers sky, optional stars, saucer and rim in that
 * order. Only the painter's scale and the star choice differ between them, so a change to the
 * drawing reaches both.
 */
#include "tools/IconArt.h"

#include "tools/ArtStyle.h"
#include "tools/Picture.h"
#include "tools/SaucerArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>

#include <stdexcept>

namespace {

constexpr qreal kSide = 256;
// Centred with 14 units free on each side (14 + 228 + 14 = 256), where the rim's outer half and
// its glow fall.
const QRectF kTile(14, 14, 228, 228);

// Fixed stars, away from the rounded corners and the saucer: (x, y, radius).
struct Star
{
    qreal x, y, radius;
};
constexpr Star kStars[] = {
    {52, 58, 2.4},   {86, 40, 1.4},   {142, 52, 1.8},  {196, 44, 2.6},
    {212, 92, 1.3},  {40, 104, 1.5},  {168, 78, 1.2},  {62, 204, 1.6},
    {104, 216, 1.2}, {184, 212, 2.0}, {214, 176, 1.4}, {36, 160, 1.2},
};

// Space shows only inside the tile; each layer is the tile's own shape filled, so no clipping
// is needed and the scalable file draws the same.
void DrawSky(QPainter& painter, const QPainterPath& tile)
{
    QLinearGradient sky(kTile.topLeft(), kTile.bottomLeft());
    sky.setColorAt(0.0, QColor(34, 14, 84));
    sky.setColorAt(0.5, Art::Space);
    sky.setColorAt(1.0, QColor(24, 8, 56));
    painter.fillPath(tile, sky);

    struct Haze
    {
        QPointF centre;
        qreal radius;
        QColor colour;
    };
    const Haze hazes[] = {
        {{84, 78}, 120, QColor(150, 100, 255, 70)},
        {{196, 204}, 110, QColor(255, 70, 170, 55)},
    };
    for (const Haze& haze : hazes) {
        QRadialGradient glow(haze.centre, haze.radius);
        glow.setColorAt(0.0, haze.colour);
        // The same colour with zero alpha. The last stop continues past the radius, so a visible
        // one would tint the rest of the tile.
        glow.setColorAt(1.0, QColor(haze.colour.red(), haze.colour.green(), haze.colour.blue(), 0));
        painter.fillPath(tile, glow);
    }
}

// Leaves its pen and brush set on the painter; DrawIcon's outer save and restore undo that. The
// glow reaches 2.5 times the star's radius, 6 units for a radius of 2.4, and nothing clips it.
void DrawStars(QPainter& painter)
{
    for (const Star& star : kStars) {
        QRadialGradient glow(QPointF(star.x, star.y), star.radius * 2.5);
        glow.setColorAt(0.0, QColor(255, 255, 255));
        glow.setColorAt(0.35, QColor(220, 235, 255, 200));
        glow.setColorAt(1.0, QColor(190, 215, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QPointF(star.x, star.y), star.radius * 2.5, star.radius * 2.5);
    }
}

} // namespace

void DrawIcon(QPainter& painter, bool stars)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath tile = Art::RoundedBox(kTile, 50);
    DrawSky(painter, tile);
    if (stars) {
        DrawStars(painter);
    }
    // The saucer fills the tile's width, its dome a little above the middle.
    painter.save();
    painter.translate(128, 136);
    painter.scale(2.55, 2.55);
    DrawSaucer(painter, QPointF(0, 0));
    painter.restore();
    // Drawn last, so the rim lies over the edges of the sky and the saucer, and after the inner
    // restore, so it is back in tile units.
    Art::NeonStroke(painter, tile, Art::Violet, 5.0, 0.9);
    painter.restore();
}

QImage IconPicture(int size)
{
    return PaintArt(QSize(size, size), [&](QPainter& painter) {
        // kSide is a qreal, so 48 / 256 gives 0.1875; whole-number division would give 0.
        painter.scale(size / kSide, size / kSide);
        DrawIcon(painter, size > 32);
    });
}

void WriteScalableIcon(const QString& file)
{
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(kSide, kSide));
    svg.setViewBox(QRectF(0, 0, kSide, kSide));
    svg.setTitle(QStringLiteral("Zorvanta"));
    svg.setDescription(QStringLiteral("The Zorvanta icon: a flying saucer over deep space"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        throw std::runtime_error("cannot write " + file.toStdString());
    }
    // No scaling is needed, as the view box is the same 256-unit square.
    DrawIcon(painter, true);
    // Finishes the drawing while the generator still exists.
    painter.end();
}
