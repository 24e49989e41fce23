#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

enum class ButtonIcon { Play, Help, Gear, Power, Back, Next };

// A neon button filling `box` (its glow stays inside), an icon at the side and a Russian label.
// The Next icon sits after the label, every other icon before it.
void DrawButton(QPainter& painter, const QRectF& box, const QString& label, ButtonIcon icon,
                const QColor& accent);
