#pragma once

#include "platform/Backend.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <string>

// The program's modal boxes as the toolkit's message boxes and input dialogs, each running the
// toolkit's loop of a modal dialog while it is open.
class QtBoxes
{
public:
    // The program's events hear a key pressed in a box that closes before it is let go.
    void Listen(ProgramEvents& events) { events_ = &events; }

    TModalResult RunMessageBox(int boxId, const MessageBoxRequest& request);
    void CloseBox(int boxId, TModalResult result);
    bool RunInputBox(int boxId, const std::string& caption, const std::string& prompt,
                     std::string& text);
    void PressBoxKey(int virtualKey);
    bool BoxOpen() const;

private:
    struct Open
    {
        QPointer<QWidget> box;
        // The answer given from outside, by CloseBox.
        std::optional<TModalResult> closedWith;
    };
    std::map<int, Open> open_;
    ProgramEvents* events_ = nullptr;
};
