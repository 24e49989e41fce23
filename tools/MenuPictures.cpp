#include "tools/ArtStyle.h"
#include "tools/ButtonArt.h"
#include "tools/Pictures.h"
#include "tools/SaucerArt.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The menu window is 400 x 500; buttons go down the left column at x 22 and the saucer bobs
// at x 200 between y 98 and 395, so the picture keeps those places clear.
const QSize kMenuSize(400, 500);
// Every button fits the smallest hotspot it must fit: the options button is drawn at y 250
// but its hotspot ends at y 292, so 43 rows are all that can be clicked.
const QSize kButtonSize(141, 43);
// The colour of the sky behind the buttons and the saucer.
const QColor kMenuMatte(12, 9, 32);

QImage MenuBackgroundArt()
{
    return PaintArt(kMenuSize, [&](QPainter& painter) {
        Art::SpaceBackdrop(painter, QRectF(QPointF(0, 0), kMenuSize), 7);
        Art::RingedPlanet(painter, QPointF(352, 462), 66, QColor(120, 60, 200), Art::Pink);
        // A far moon in the corner the saucer never reaches.
        Art::RingedPlanet(painter, QPointF(352, 150), 13, QColor(40, 150, 190), Art::Cyan);

        Art::NeonText(painter, QRectF(0, 4, 400, 52), Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("Zorvanta"), Art::Font(48), Art::Pink, 1.2);
        QLinearGradient rule(QPointF(40, 0), QPointF(360, 0));
        rule.setColorAt(0.0, QColor(40, 230, 255, 0));
        rule.setColorAt(0.5, QColor(40, 230, 255, 220));
        rule.setColorAt(1.0, QColor(40, 230, 255, 0));
        painter.fillRect(QRectF(40, 60, 320, 1.5), rule);
        QFont tagline = Art::Font(10);
        tagline.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        Art::BodyText(painter, QRectF(0, 62, 400, 14), Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("космическая аркада"), tagline, Art::SoftText);
    });
}

Picture Button(const QString& file, const QString& label, ButtonIcon icon, const QColor& accent)
{
    const QImage art = PaintArt(kButtonSize, [&](QPainter& painter) {
        DrawButton(painter, QRectF(QPointF(0, 0), kButtonSize), label, icon, accent);
    });
    return KeyedPicture(file, art, kMenuMatte);
}

// The saucer seen from the side, 80 x 45, so that at x 200 it ends well inside the window.
QImage SaucerArt()
{
    return PaintArt(QSize(80, 45),
                    [&](QPainter& painter) { DrawSaucer(painter, QPointF(40, 24)); });
}

} // namespace

std::vector<Picture> MenuPictures()
{
    return {
        OpaquePicture(QStringLiteral("data/menu/menu.bmp"), MenuBackgroundArt()),
        Button(QStringLiteral("data/menu/start.bmp"), QStringLiteral("Играть"), ButtonIcon::Play,
               Art::Lime),
        Button(QStringLiteral("data/menu/help.bmp"), QStringLiteral("Помощь"), ButtonIcon::Help,
               Art::Cyan),
        Button(QStringLiteral("data/menu/options.bmp"), QStringLiteral("Опции"), ButtonIcon::Gear,
               Art::Violet),
        Button(QStringLiteral("data/menu/exit.bmp"), QStringLiteral("Выход"), ButtonIcon::Power,
               Art::Pink),
        KeyedPicture(QStringLiteral("data/menu/ufo.bmp"), SaucerArt(), kMenuMatte),
    };
}
