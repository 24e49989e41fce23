#include "tools/ArtStyle.h"
#include "tools/PageMarks.h"
#include "tools/Pictures.h"

#include <QPainter>

namespace {

// The window lays its detail combo box at (112, 136), 201 x 37, and its sound check box at
// (128, 248), 121 x 33, over this picture; the labels and cards sit around those rectangles.
QImage OptionsArt()
{
    return PaintArt(kPageSize, [&](QPainter& painter) {
        Art::SpaceBackdrop(painter, QRectF(QPointF(0, 0), kPageSize), 202, 0.8);
        Art::RingedPlanet(painter, QPointF(40, 372), 30, QColor(30, 120, 170), Art::Cyan);
        DrawPageHeading(painter, QStringLiteral("Опции"), Art::Pink);

        Art::Card(painter, QRectF(60, 88, 305, 112), Art::Violet);
        Art::BodyText(painter, QRectF(60, 100, 305, 26), Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("Детализация взрывов"), Art::Font(18));
        Art::BodyText(painter, QRectF(60, 176, 305, 18), Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("выше — пышнее взрывы"), Art::Font(12, false), Art::SoftText);

        Art::Card(painter, QRectF(60, 210, 305, 82), Art::Violet);
        Art::BodyText(painter, QRectF(60, 217, 305, 24), Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("Звуковые эффекты и музыка"), Art::Font(16));
        // The switch fills its rectangle with its own blue; a neon rim sets it in the card.
        Art::NeonStroke(painter, Art::RoundedBox(QRectF(124.5, 244.5, 129, 41), 5), Art::Cyan, 2);

        DrawBackMark(painter);
    });
}

} // namespace

std::vector<Picture> OptionsPictures()
{
    return {OpaquePicture(QStringLiteral("data/menu/menu-options.bmp"), OptionsArt())};
}
