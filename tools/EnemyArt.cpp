/*
 * Draws each enemy as vector shapes in sprite pixels around a centre the caller picks. DrawEnemy
 * chooses the figure and guards the painter's state; the figures build their outlines from the
 * small geometry helpers, then lay dark fill, glowing outline and bright details over one another,
 * so the order of the calls decides what stays visible. The shapes reach about 18 pixels from the
 * centre, which leaves roughly 4 pixels for the glow in a 45-pixel sprite.
 */
#include "tools/EnemyArt.h"

#include "tools/ArtStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// The y axis points down, so angles run clockwise on screen: 0 is right, 90 is straight down and
// -90 is straight up.
QPointF Polar(const QPointF& centre, qreal radius, qreal degrees)
{
    const qreal angle = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

QPainterPath Circle(const QPointF& centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Past `radius` the gradient keeps the outer colour, so a shape that reaches further is still
// filled.
void FillRadial(QPainter& painter, const QPainterPath& shape, const QPointF& centre, qreal radius,
                const QColor& inner, const QColor& outer)
{
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0.0, inner);
    fill.setColorAt(1.0, outer);
    painter.fillPath(shape, fill);
}

void RingDrone(QPainter& painter, const QPointF& c)
{
    const QColor lime = Art::Lime;
    FillRadial(painter, Circle(c, 16), c, 16, QColor(20, 60, 25), QColor(8, 24, 10));
    // The spokes lie at 90, 210 and 330 degrees and run from just outside the core to the ring.
    for (int i = 0; i < 3; ++i) {
        QPainterPath spoke;
        spoke.moveTo(Polar(c, 8, 90 + i * 120));
        spoke.lineTo(Polar(c, 16, 90 + i * 120));
        Art::NeonStroke(painter, spoke, QColor(130, 255, 90, 150), 1.0, 0.0);
    }
    Art::NeonStroke(painter, Circle(c, 16), lime, 3.0, 0.6);
    // Nodes sit every 60 degrees from 30, so every second one caps a spoke. They come after the
    // ring because their dark fill has to cover its line.
    for (int i = 0; i < 6; ++i) {
        const QPointF node = Polar(c, 16, 30 + i * 60);
        painter.fillPath(Circle(node, 2.6), QColor(10, 30, 12));
        Art::NeonStroke(painter, Circle(node, 2.6), QColor(200, 255, 170), 1.0, 0.0);
    }
    FillRadial(painter, Circle(c, 7.5), c, 7.5, QColor(200, 255, 160), QColor(40, 130, 30));
    Art::NeonStroke(painter, Circle(c, 7.5), lime, 1.2, 0.3);
    // A slit pupil makes it an eye rather than a lamp.
    QPainterPath pupil;
    pupil.addEllipse(c, 1.4, 4.6);
    painter.fillPath(pupil, QColor(5, 20, 5));
}

void WingedFighter(QPainter& painter, const QPointF& c)
{
    QPainterPath hull;
    // Offsets from the centre, clockwise from the nose. The left half mirrors the right, so a
    // change to (7, -6) needs the same change to (-7, -6).
    const QPointF outline[] = {{0, -14}, {7, -6}, {18, -10}, {15, 4},    {8, 6},
                               {0, 15},  {-8, 6}, {-15, 4},  {-18, -10}, {-7, -6}};
    hull.moveTo(c + outline[0]);
    for (const QPointF& point : outline) {
        hull.lineTo(c + point);
    }
    hull.closeSubpath();
    QLinearGradient fill(c + QPointF(0, -14), c + QPointF(0, 15));
    fill.setColorAt(0.0, QColor(80, 14, 30));
    fill.setColorAt(1.0, QColor(26, 6, 14));
    painter.fillPath(hull, fill);
    Art::NeonStroke(painter, hull, Art::Red, 2.0, 0.6);

    QPainterPath spine;
    spine.moveTo(c + QPointF(0, -9));
    spine.lineTo(c + QPointF(0, 10));
    Art::NeonStroke(painter, spine, QColor(255, 110, 110, 170), 1.0, 0.0);
    // The side's sign mirrors the eye and vent about the spine: the eyes land at x = -4.5 and x =
    // 4.5.
    for (int side : {-1, 1}) {
        const QPointF eye = c + QPointF(side * 4.5, 0.5);
        QPainterPath lens;
        lens.addEllipse(eye, 2.4, 1.6);
        FillRadial(painter, lens, eye, 2.4, QColor(255, 255, 200), Art::Amber);
        QPainterPath vent;
        vent.moveTo(c + QPointF(side * 9, -6.5));
        vent.lineTo(c + QPointF(side * 14, -7.5));
        Art::NeonStroke(painter, vent, QColor(255, 200, 120), 1.2, 0.3);
    }
}

void SpikedMine(QPainter& painter, const QPointF& c)
{
    QPainterPath star;
    // Sixteen points 22.5 degrees apart alternate between tip and notch, giving eight spikes.
    // Point 0 is the top tip at (0, -18), point 1 the notch near (3.3, -7.9), and point 4 the
    // right tip at (18, 0).
    for (int i = 0; i < 16; ++i) {
        const QPointF point = Polar(c, i % 2 == 0 ? 18.0 : 8.5, -90 + i * 22.5);
        if (i == 0) {
            star.moveTo(point);
        } else {
            star.lineTo(point);
        }
    }
    star.closeSubpath();
    FillRadial(painter, star, c, 18, QColor(90, 45, 8), QColor(30, 14, 4));
    Art::NeonStroke(painter, star, Art::Amber, 1.8, 0.6);
    Art::NeonStroke(painter, Circle(c, 6.0), QColor(255, 210, 120), 1.0, 0.2);
    FillRadial(painter, Circle(c, 4.6), c, 4.6, QColor(255, 255, 230), QColor(255, 120, 20));
}

} // namespace

void DrawEnemy(QPainter& painter, int kind, const QPointF& centre)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 1:
        RingDrone(painter, centre);
        break;
    case 2:
        WingedFighter(painter, centre);
        break;
    // Kind 3 lands here, and so does a number outside 1 to 3.
    default:
        SpikedMine(painter, centre);
        break;
    }
    painter.restore();
}
