/*
 * Paints the saucer from back to front: beam, dome, disc, then lamps, each partly hiding what lies
 * beneath. All offsets are taken from one centre, and the shapes span 72 x 34 before any glow. The
 * painter's state is saved first and restored last, so the caller keeps its own pen and brush.
 */
#include "tools/SaucerArt.h"

#include "tools/ArtStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

void DrawSaucer(QPainter& painter, const QPointF& centre)
{
    const QPointF c = centre;
    painter.save();
    // The disc, painted later, covers nearly all of this glow's upper half, so it shows only below
    // the hull.
    const QPointF beamCentre = c + QPointF(0, 12);
    QRadialGradient beam(beamCentre, 16);
    beam.setColorAt(0.0, QColor(40, 230, 255, 150));
    beam.setColorAt(1.0, QColor(40, 230, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(beam);
    painter.drawEllipse(beamCentre, 16, 7);

    QPainterPath dome;
    dome.moveTo(c + QPointF(-14, 0));
    // A cubic reaches three quarters of the way to its level control points, so the dome tops out
    // at y -15.
    dome.cubicTo(c + QPointF(-14, -20), c + QPointF(14, -20), c + QPointF(14, 0));
    dome.closeSubpath();
    QRadialGradient glass(c + QPointF(-4, -11), 16);
    glass.setColorAt(0.0, QColor(225, 252, 255, 245));
    glass.setColorAt(0.45, QColor(70, 200, 240, 230));
    glass.setColorAt(1.0, QColor(20, 70, 130, 230));
    painter.fillPath(dome, glass);
    Art::NeonStroke(painter, dome, QColor(150, 240, 255), 1.0, 0.3);

    QPainterPath body;
    body.addEllipse(c + QPointF(0, 3), 36, 9);
    // The gradient runs from y -6 to 12, exactly the height of the ellipse, 3 +- 9.
    QLinearGradient metal(c + QPointF(0, -6), c + QPointF(0, 12));
    metal.setColorAt(0.0, QColor(190, 200, 235));
    metal.setColorAt(0.45, QColor(90, 95, 140));
    metal.setColorAt(1.0, QColor(28, 26, 58));
    painter.fillPath(body, metal);
    Art::NeonStroke(painter, body, Art::Cyan, 1.4, 0.5);

    const QColor lights[] = {Art::Pink, Art::Cyan, Art::Amber, Art::Cyan, Art::Pink};
    for (int i = 0; i < 5; ++i) {
        // The lamps sit at x -22, -11, 0, 11 and 22.
        const QPointF at = c + QPointF(-22 + i * 11, 4.5);
        QRadialGradient lamp(at, 3.2);
        lamp.setColorAt(0.0, QColor(255, 255, 255));
        lamp.setColorAt(0.4, lights[i]);
        lamp.setColorAt(1.0, QColor(lights[i].red(), lights[i].green(), lights[i].blue(), 0));
        painter.setBrush(lamp);
        painter.drawEllipse(at, 3.2, 3.2);
    }
    painter.restore();
}
