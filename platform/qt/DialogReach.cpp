#include "platform/qt/DialogReach.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

void BringToFront(QWidget& dialog)
{
    if (dialog.isMinimized()) {
        dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
    }
    dialog.raise();
    if (!dialog.isActiveWindow()) {
        dialog.activateWindow();
    }
}

} // namespace

QWidget* DialogOwner()
{
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        return dialog;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) {
            return window;
        }
    }
    return nullptr;
}

void KeepDialogsInReach()
{
    static QObject* keptFor = nullptr;
    if (qApp == nullptr || keptFor == qApp) {
        return;
    }
    keptFor = qApp;
    // A click on a window that the dialog blocks gives the focus to that window, or straight
    // to the dialog, as the toolkit and the window manager see fit; either way the dialog must
    // then stand in front, where the player can see it.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focus) {
        QWidget* dialog = QApplication::activeModalWidget();
        if (focus == nullptr || dialog == nullptr) {
            return;
        }
        // Once the toolkit has done with this change of focus, which would otherwise undo ours.
        QTimer::singleShot(0, dialog, [target = QPointer<QWidget>(dialog)] {
            if (target && target == QApplication::activeModalWidget()) {
                BringToFront(*target);
            }
        });
    });
}
