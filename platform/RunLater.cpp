/*
 * Defers an action through a zero-delay timer bound to the application object.
 */
#include "platform/RunLater.h"

#include <QCoreApplication>
#include <QTimer>

void RunLater(std::function<void()> action)
{
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
}
