#include "platform/qt/KeyboardTracker.h"

#include "platform/qt/KeyEvents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

KeyboardTracker::KeyboardTracker(QObject* application) : QObject(application)
{
    application->installEventFilter(this);
    // The focus coming to a window of the program, back from another program or from a dialog
    // just closed.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus != nullptr && events_ != nullptr) {
            events_->FocusCame();
        }
    });
}

bool KeyboardTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (events_ == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // An event that a widget ignores passes here again on its way to the parent; pressing
        // or releasing a key twice changes nothing.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = VirtualKeyOf(*keyEvent);
        if (key == 0) {
            break;
        }
        if (event->type() == QEvent::KeyPress) {
            events_->KeyWentDown(key, keyEvent->nativeScanCode());
        } else if (!keyEvent->isAutoRepeat()) {
            // A held key repeats as release-press pairs: it stays down throughout.
            events_->KeyWentUp(key);
        }
        break;
    }
    case QEvent::ApplicationStateChange:
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
            Qt::ApplicationActive) {
            events_->FocusLeft();
        } else {
            events_->FocusCame();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
