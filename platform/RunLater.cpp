#include "platform/RunLater.h"

#include "platform/WindowPresenting.h"

#include <QCoreApplication>
#include <QTimer>

void RunLater(std::function<void()> action)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [action = std::move(action)] {
        action();
        PresentWindows();
    });
}
