#include "platform/qt/ControlUnderlay.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

bool ControlUnderlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* const control = static_cast<QWidget*>(watched);
        // A control that fills its own background has done so by now.
        if (control->autoFillBackground()) {
            return false;
        }
        QPainter painter(control);
        painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
        painter.drawImage(QPoint(), view_, control->geometry());
    }
    // The control paints itself over it.
    return false;
}
