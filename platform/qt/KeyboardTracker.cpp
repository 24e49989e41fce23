#include "platform/qt/KeyboardTracker.h"

#include "platform/KeyboardState.h"
#include "platform/qt/KeyEvents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWindow>

namespace {

// Sees every key event of every window and dialog before it is delivered.
class KeyboardTracker : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // An event that a widget ignores passes here again on its way to the parent;
            // pressing or releasing a key twice changes nothing.
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            const int key = VirtualKeyOf(*keyEvent);
            if (key == 0) {
                break;
            }
            if (event->type() == QEvent::KeyPress) {
                KeyboardState::Instance().PressOnKeyboard(key, keyEvent->nativeScanCode());
            } else if (!keyEvent->isAutoRepeat()) {
                // A held key repeats as release-press pairs: it stays down throughout.
                KeyboardState::Instance().Release(key);
            }
            break;
        }
        case QEvent::ApplicationStateChange:
            // Keys let go in another program never reach us: forget them all.
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive) {
                KeyboardState::Instance().ReleaseAll();
            } else {
                KeyboardState::Instance().MatchKeyboard();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FollowTheKeyboard()
{
    static KeyboardTracker* tracker = nullptr;
    if (tracker == nullptr && qGuiApp != nullptr) {
        tracker = new KeyboardTracker;
        tracker->setParent(qGuiApp);
        qGuiApp->installEventFilter(tracker);
        // The focus coming to a window of the program, back from another program or from a
        // dialog just closed: a key let go on the way was seen by no window of ours.
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, tracker,
                         [](QWindow* focus) {
                             if (focus != nullptr) {
                                 KeyboardState::Instance().MatchKeyboard();
                             }
                         });
    }
}
