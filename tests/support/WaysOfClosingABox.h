#pragma once

#include "platform/Dialogs.h"

// Every way a person closes one of the program's boxes, and what each must give: one table that
// the headless tests and the tests on a real display both run, each acting in its own way
// (Qt's events headless, real keys, clicks and the window manager's request on a display).
enum class TClosingWay {
    Button,      // a click on the button labelled so
    Enter,       // the Enter key
    Esc,         // the Esc key
    CloseButton, // the close button of the box's frame
};

struct TBoxClosing
{
    const char* way;
    TClosingWay how;
    // The label of the button clicked, for TClosingWay::Button.
    const char* button;
    TMsgDlgButtons buttons;
    TModalResult result;
};

// A message box: the defeat message's OK box and the return question's Yes/No box.
inline constexpr TBoxClosing kMessageBoxClosings[] = {
    {"OK pressed", TClosingWay::Button, "OK", mbOK, mrOk},
    {"Enter on the OK box", TClosingWay::Enter, nullptr, mbOK, mrOk},
    // Esc presses the box's only button.
    {"Esc on the OK box", TClosingWay::Esc, nullptr, mbOK, mrOk},
    {"close button of the OK box", TClosingWay::CloseButton, nullptr, mbOK, mrCancel},
    {"Yes pressed", TClosingWay::Button, "&Yes", mbYes | mbNo, mrYes},
    {"No pressed", TClosingWay::Button, "&No", mbYes | mbNo, mrNo},
    {"Enter on the question", TClosingWay::Enter, nullptr, mbYes | mbNo, mrYes},
    {"Esc on the question", TClosingWay::Esc, nullptr, mbYes | mbNo, mrNo},
    {"close button of the question", TClosingWay::CloseButton, nullptr, mbYes | mbNo, mrCancel},
};

struct TPromptClosing
{
    const char* way;
    TClosingWay how;
    const char* button;
    // Whether the prompt gives the text typed.
    bool accepted;
};

// The code prompt: only OK, by its button or Enter, gives the text typed.
inline constexpr TPromptClosing kPromptClosings[] = {
    {"OK pressed", TClosingWay::Button, "OK", true},
    {"Enter", TClosingWay::Enter, nullptr, true},
    {"Cancel pressed", TClosingWay::Button, "Cancel", false},
    {"Esc", TClosingWay::Esc, nullptr, false},
    {"close button", TClosingWay::CloseButton, nullptr, false},
};
