/*
 * Paints a button from back to front: a gradient body, a sheen, a neon border, then the icon and
 * the label. DrawButton derives its measures from the box height, gives the icon a slot at one end
 * and the label the remaining width, and lets FittingFont shrink the text to that width. DrawIcon
 * builds its signs as paths around a centre point, so they scale with the given size.
 */
#include "tools/ButtonArt.h"

#include "tools/ArtStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The border's widest glow stroke is 1.6 + 9 * 0.4 = 5.2, which reaches 2.6 beyond the body. A
// stronger glow or thicker border needs more room here, or it spills out of the box.
constexpr qreal kGlowRoom = 3.5;

void DrawIcon(QPainter& painter, ButtonIcon icon, const QPointF& c, qreal size,
              const QColor& accent)
{
    const qreal r = size / 2;
    QPainterPath path;
    switch (icon) {
    case ButtonIcon::Play:
        path.moveTo(c + QPointF(-r * 0.55, -r * 0.8));
        path.lineTo(c + QPointF(r * 0.85, 0));
        path.lineTo(c + QPointF(-r * 0.55, r * 0.8));
        path.closeSubpath();
        painter.fillPath(path, QColor(220, 250, 255));
        Art::NeonStroke(painter, path, accent, 1.6, 0.5);
        return;
    case ButtonIcon::Help:
        Art::NeonText(painter, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                      Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("?"),
                      Art::Font(static_cast<int>(size * 1.05)), accent, 0.5);
        return;
    case ButtonIcon::Gear:
        path.addEllipse(c, r * 0.55, r * 0.55);
        for (int i = 0; i < 8; ++i) {
            // Eight teeth stand 45 degrees apart, each starting just outside the rim at 0.55 r.
            const qreal angle = i * std::numbers::pi / 4;
            const QPointF direction(std::cos(angle), std::sin(angle));
            path.moveTo(c + direction * r * 0.6);
            path.lineTo(c + direction * r * 0.95);
        }
        Art::NeonStroke(painter, path, accent, 2.2, 0.5);
        return;
    case ButtonIcon::Power: {
        // A ring open at the top, crossed by a stroke: the usual power sign.
        const QRectF ring(c.x() - r * 0.8, c.y() - r * 0.7, r * 1.6, r * 1.6);
        // Qt counts angles anticlockwise from three o'clock. Starting at 120 and sweeping 300 ends
        // at 60, which leaves a gap of 60 degrees centred on the top.
        path.arcMoveTo(ring, 120);
        path.arcTo(ring, 120, 300);
        path.moveTo(c + QPointF(0, -r * 0.95));
        path.lineTo(c + QPointF(0, -r * 0.05));
        Art::NeonStroke(painter, path, accent, 2.2, 0.5);
        return;
    }
    case ButtonIcon::Back:
    case ButtonIcon::Next: {
        // The sign mirrors one arrow for both directions. At size 20, Back has its tip 8 to the
        // left of the centre and Next has it 8 to the right.
        const qreal way = icon == ButtonIcon::Next ? 1.0 : -1.0;
        path.moveTo(c + QPointF(-way * r * 0.8, 0));
        path.lineTo(c + QPointF(way * r * 0.8, 0));
        path.moveTo(c + QPointF(way * r * 0.1, -r * 0.65));
        path.lineTo(c + QPointF(way * r * 0.8, 0));
        path.lineTo(c + QPointF(way * r * 0.1, r * 0.65));
        Art::NeonStroke(painter, path, accent, 2.2, 0.5);
        return;
    }
    }
}

// The largest bold size up to `wanted` at which the label fits the width.
QFont FittingFont(const QString& label, qreal width, int wanted)
{
    int size = wanted;
    // The search stops at 8 pixels even if the label is still too wide, and a smaller `wanted` is
    // returned as it is.
    while (size > 8 && QFontMetricsF(Art::Font(size)).horizontalAdvance(label) > width) {
        --size;
    }
    return Art::Font(size);
}

} // namespace

void DrawButton(QPainter& painter, const QRectF& box, const QString& label, ButtonIcon icon,
                const QColor& accent)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = box.adjusted(kGlowRoom, kGlowRoom, -kGlowRoom, -kGlowRoom);
    // Low buttons get a smaller radius so their ends keep a short straight side: a body 20 high
    // gets 8, one 40 high gets 12.
    const qreal radius = std::min<qreal>(12.0, body.height() / 2 - 2);
    const QPainterPath shape = Art::RoundedBox(body, radius);

    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, QColor(44, 26, 96));
    fill.setColorAt(0.5, QColor(22, 14, 58));
    fill.setColorAt(1.0, QColor(12, 10, 34));
    painter.fillPath(shape, fill);
    // A faint sheen along the top edge gives the button some depth.
    painter.setClipPath(shape);
    painter.fillRect(QRectF(body.left(), body.top(), body.width(), body.height() * 0.42),
                     QColor(255, 255, 255, 16));
    // The clip has to go before the border is drawn, because half of its line and its outer glow
    // lie outside the shape.
    painter.setClipping(false);
    Art::NeonStroke(painter, shape, accent, 1.6, 0.4);

    const qreal iconSize = std::min<qreal>(body.height() * 0.5, 20.0);
    const bool iconAfter = icon == ButtonIcon::Next;
    // A box 47 high has a body of 40, which gives an icon of 20 in a slot of 34. A leading icon is
    // centred 19 from the left edge and ends at 29, clear of the label's box at 34.
    const qreal iconSlot = body.height() * 0.85;
    const QRectF labelBox =
        iconAfter ? QRectF(body.left() + 6, body.top(), body.width() - iconSlot - 6, body.height())
                  : QRectF(body.left() + iconSlot, body.top(), body.width() - iconSlot - 8,
                           body.height());
    const qreal iconX =
        iconAfter ? body.right() - iconSlot / 2 - 2 : body.left() + iconSlot / 2 + 2;
    DrawIcon(painter, icon, QPointF(iconX, body.center().y()), iconSize, accent);

    const QFont font = FittingFont(label, labelBox.width(), static_cast<int>(body.height() * 0.5));
    Art::NeonText(painter, labelBox, Qt::AlignHCenter | Qt::AlignVCenter, label, font, accent,
                  0.45);
    painter.restore();
}
