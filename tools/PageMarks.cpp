/*
 * Paints the button-like marks and the page heading at fixed pixel coordinates of a 400 x 500
 * page, so the painter must arrive without scaling or offset.
 */
#include "tools/PageMarks.h"

#include "tools/ArtStyle.h"
#include "tools/ButtonArt.h"

#include <QLinearGradient>
#include <QPainter>

void DrawBackMark(QPainter& painter)
{
    // As tall as the menu's buttons and centred in the 63-row hotspot.
    DrawButton(painter, QRectF(120, 440, 141, 43), QStringLiteral("Назад"), ButtonIcon::Back,
               Art::Cyan);
}

void DrawNextMark(QPainter& painter)
{
    DrawButton(painter, QRectF(280, 456, 106, 33), QStringLiteral("Далее"), ButtonIcon::Next,
               Art::Pink);
}

void DrawPageHeading(QPainter& painter, const QString& title, const QColor& accent,
                     const QString& note)
{
    Art::NeonText(painter, QRectF(0, 10, 400, 46), Qt::AlignHCenter | Qt::AlignVCenter, title,
                  Art::Font(36), accent, 1.0);
    // The gradient spans the same x 30 to 370 as the strip it fills, so the line fades out exactly
    // at both ends.
    QLinearGradient rule(QPointF(30, 0), QPointF(370, 0));
    rule.setColorAt(0.0, QColor(40, 230, 255, 0));
    rule.setColorAt(0.5, QColor(40, 230, 255, 200));
    rule.setColorAt(1.0, QColor(40, 230, 255, 0));
    painter.fillRect(QRectF(30, 60, 340, 1.5), rule);
    // The title is centred over all 400 columns, so a long one can run under the note, which ends
    // at x 384.
    if (!note.isEmpty()) {
        Art::BodyText(painter, QRectF(300, 24, 84, 20), Qt::AlignRight | Qt::AlignVCenter, note,
                      Art::Font(13), Art::SoftText);
    }
}
