#pragma once

#include "platform/Backend.h"

#include <QObject>

// Sees every key event of every window and dialog of the program before it is delivered, and
// tells the program of the keys going down and up, and of the focus coming to a window of the
// program or leaving the program.
class KeyboardTracker : public QObject
{
public:
    explicit KeyboardTracker(QObject* application);

    void Listen(ProgramEvents& events) { events_ = &events; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramEvents* events_ = nullptr;
};
