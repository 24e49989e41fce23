/*
 * Paints the sprites used during play and pairs each with its file name and the black matte. Each
 * art function hands PaintArt a pixel size and a drawing routine that works in that picture's own
 * pixels. GamePictures calls them all and returns the four single sprites first, then the three
 * enemies. The centres used here matter to the game, which places the sprites by their top-left
 * corner or by a fixed pixel, so moving a drawing within its image shifts it on screen.
 */
#include "tools/ArtStyle.h"
#include "tools/EnemyArt.h"
#include "tools/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

// The game's sprites all sit on the black arena, so black is their matte.
namespace {

const QColor kArena(0, 0, 0);

QPainterPath Circle(const QPointF& centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The game draws the ship at (385, 285) around the view's centre (400, 300), so the centre of
// its pixel (15, 15) is the centre of the saucer seen from above.
QImage ShipArt()
{
    return PaintArt(QSize(30, 30), [&](QPainter& painter) {
        // Pixel 15 spans 15 to 16, so its centre is 15.5, not the image's middle at 15. The hull's
        // radius of 12.5 then runs from 3 to 28, leaving room for the outline.
        const QPointF c(15.5, 15.5);

        // The highlight is moved up and left, as if lit from there. The lower right rim lies more
        // than 13 from it and keeps the darkest colour.
        QRadialGradient hull(c + QPointF(-3, -3), 13);
        hull.setColorAt(0.0, QColor(90, 105, 150));
        hull.setColorAt(0.7, QColor(40, 48, 84));
        hull.setColorAt(1.0, QColor(20, 24, 46));
        painter.fillPath(Circle(c, 12.5), hull);
        Art::NeonStroke(painter, Circle(c, 12.5), Art::Cyan, 1.6, 0.3);
        Art::NeonStroke(painter, Circle(c, 8.2), QColor(40, 230, 255, 140), 0.8, 0.0);
        for (int i = 0; i < 8; ++i) {
            // Eight lights 45 degrees apart, turned by half a step so that none lies on an axis.
            // Radius 10.4 puts them midway between the inner ring at 8.2 and the rim at 12.5.
            const qreal angle = i * std::numbers::pi / 4 + std::numbers::pi / 8;
            const QPointF light = c + QPointF(std::cos(angle), std::sin(angle)) * 10.4;
            painter.fillPath(Circle(light, 1.0), i % 2 == 0 ? QColor(200, 250, 255) : Art::Cyan);
        }
        QRadialGradient dome(c + QPointF(-1.5, -1.5), 5.5);
        dome.setColorAt(0.0, QColor(220, 252, 255));
        dome.setColorAt(0.5, QColor(60, 190, 235));
        dome.setColorAt(1.0, QColor(16, 70, 120));
        painter.fillPath(Circle(c, 5.2), dome);
        painter.fillPath(Circle(c + QPointF(-1.8, -1.8), 1.3), QColor(255, 255, 255, 200));
    });
}

// The game centres the crosshair on the cursor at the crosshair's pixel (15, 15).
QImage CrosshairArt()
{
    return PaintArt(QSize(30, 30), [&](QPainter& painter) {
        const QPointF c(15.5, 15.5);
        Art::NeonStroke(painter, Circle(c, 9), Art::Pink, 1.4, 0.3);
        QPainterPath ticks;
        // Four separate strokes in one path. Each starts 4.5 from the centre, leaving a gap around
        // the dot so the target stays visible, and crosses the ring at 9 before ending at 13.
        for (int i = 0; i < 4; ++i) {
            const qreal angle = i * std::numbers::pi / 2;
            const QPointF direction(std::cos(angle), std::sin(angle));
            ticks.moveTo(c + direction * 4.5);
            ticks.lineTo(c + direction * 13.0);
        }
        Art::NeonStroke(painter, ticks, QColor(255, 200, 230), 1.2, 0.25);
        painter.fillPath(Circle(c, 1.1), QColor(255, 255, 255));
    });
}

QImage BulletArt()
{
    return PaintArt(QSize(10, 10), [&](QPainter& painter) {
        // The size is even, so the middle falls on the corner shared by four pixels, and a radius
        // of 5 just touches all four edges.
        const QPointF c(5, 5);
        QRadialGradient glow(c, 5);
        glow.setColorAt(0.0, QColor(255, 255, 255));
        glow.setColorAt(0.3, QColor(190, 250, 255));
        glow.setColorAt(0.6, QColor(40, 230, 255, 210));
        // Fully transparent at the rim, so the glow fades into the matte with no hard edge.
        glow.setColorAt(1.0, QColor(40, 230, 255, 0));
        painter.fillPath(Circle(c, 5), glow);
    });
}

// Shown over the frozen arena at (250, 400), so it tells how to go on.
QImage PauseArt()
{
    return PaintArt(QSize(300, 120), [&](QPainter& painter) {
        // Nine pixels are left free on each side (9 + 282 + 9 = 300) for the outline's glow.
        const QRectF panel(9, 9, 282, 102);
        const QPainterPath shape = Art::RoundedBox(panel, 18);
        QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
        fill.setColorAt(0.0, QColor(34, 18, 70, 240));
        fill.setColorAt(1.0, QColor(10, 8, 30, 240));
        painter.fillPath(shape, fill);
        Art::NeonStroke(painter, shape, Art::Pink, 2.0, 0.7);

        // The two bars form the pause sign. They span y 28 to 72, so their middle at 50 matches
        // the middle of the title's box, 22 to 78.
        for (qreal x : {34.0, 56.0}) {
            const QPainterPath bar = Art::RoundedBox(QRectF(x, 28, 13, 44), 4);
            painter.fillPath(bar, QColor(200, 248, 255));
            Art::NeonStroke(painter, bar, Art::Cyan, 1.4, 0.5);
        }
        Art::NeonText(painter, QRectF(84, 22, 200, 56), Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("ПАУЗА"), Art::Font(44), Art::Cyan, 0.8);
        Art::BodyText(painter, QRectF(20, 80, 260, 22), Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("колесо вниз или P — продолжить"), Art::Font(13, false),
                      Art::SoftText);
    });
}

// Enemies are drawn with their top-left corner at their position, so their centre is the
// centre of pixel (22, 22).
QImage EnemyArt(int kind)
{
    return PaintArt(QSize(45, 45),
                    [&](QPainter& painter) { DrawEnemy(painter, kind, QPointF(22.5, 22.5)); });
}

} // namespace

std::vector<Picture> GamePictures()
{
    std::vector<Picture> pictures = {
        KeyedPicture(QStringLiteral("data/UFO.bmp"), ShipArt(), kArena),
        KeyedPicture(QStringLiteral("data/pric.bmp"), CrosshairArt(), kArena),
        KeyedPicture(QStringLiteral("data/bomb.bmp"), BulletArt(), kArena),
        KeyedPicture(QStringLiteral("data/pause.bmp"), PauseArt(), kArena),
    };
    // The number picks both the drawing and the file: kind 2 is the winged fighter and goes to
    // data/vrag2.bmp. The two must stay in step.
    for (int kind = 1; kind <= 3; ++kind) {
        pictures.push_back(
            KeyedPicture(QStringLiteral("data/vrag%1.bmp").arg(kind), EnemyArt(kind), kArena));
    }
    return pictures;
}
