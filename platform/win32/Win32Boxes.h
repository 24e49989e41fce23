#pragma once

#include "platform/Backend.h"

#include <windows.h>

#include <functional>
#include <string>

// The boxes are dialogs of our own, laid out in pixels from their texts: Windows' MessageBox
// has neither the program's button texts nor an answer for Esc and the close mark when it has
// no Cancel. DialogBoxIndirectParam runs the modal loop, which dispatches every message of the
// thread, the beats' included.

// A box from its opening (its window made) to its answer.
class Box
{
public:
    virtual ~Box() = default;
    // Makes the box's controls in its window and returns its client size.
    virtual SIZE Build(HWND box, HFONT font) = 0;
    // The answer of a button pressed (its control id), or mrNone to go on.
    virtual TModalResult Pressed(HWND box, int control) = 0;
    // The answer of Esc.
    virtual TModalResult Escape() const = 0;
    // The control Enter presses.
    virtual int DefaultControl() const = 0;
};

class MessageBoxDialog final : public Box
{
public:
    explicit MessageBoxDialog(const MessageBoxRequest& request) : request_(request) {}
    SIZE Build(HWND box, HFONT font) override;
    TModalResult Pressed(HWND box, int control) override;
    TModalResult Escape() const override { return request_.escape; }
    int DefaultControl() const override;

private:
    const MessageBoxRequest& request_;
};

class InputBoxDialog final : public Box
{
public:
    InputBoxDialog(const std::string& prompt, std::string& text) : prompt_(prompt), text_(text) {}
    SIZE Build(HWND box, HFONT font) override;
    TModalResult Pressed(HWND box, int control) override;
    TModalResult Escape() const override { return mrCancel; }
    int DefaultControl() const override { return IDOK; }

private:
    const std::string& prompt_;
    std::string& text_;
};

// Runs the box modal over the owner (none: over the screen), with its caption; `opened` is told
// of the box's window once it is made.
TModalResult RunBoxDialog(Box& box, HWND owner, const std::string& caption,
                          const std::function<void(HWND)>& opened);
