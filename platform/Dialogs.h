#pragma once

#include <functional>
#include <string>
#include <vector>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

enum TMsgDlgBtn : unsigned { mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3 };
using TMsgDlgButtons = unsigned;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Modal dialogs. They run their own message loop, in which every timer keeps firing.
// A message box returns the button pressed, Enter pressing its first button (Yes, or OK) and
// Esc its No (or the only button of a box that has one); its close button gives mrCancel.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
// Closes the open message box with this text, if there is one, as if answered with result.
// Its MessageDlg returns result once every dialog opened over it has closed in turn.
void EndMessageDlg(const std::string& text, TModalResult result);
// A one-line edit box holding text, with OK and Cancel; true and the edited text on OK.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text);
// The error box that reports a failure such as a picture that cannot be loaded; the same text
// goes to standard error after "zorvanta: ".
void ShowError(const std::string& text);

// Whether one of these dialogs is open on screen.
bool DialogOpen();
// Runs the action from the message loop once no dialog is open, real or answered, after the
// handler that opened the last one has returned; when none is open, as RunLater does.
void RunWhenNoDialogOpen(std::function<void()> action);
// Presses Enter (VK_RETURN: the default button) or Esc (VK_ESCAPE: closes it) in the open
// dialog, as the person at it would.
void PressDialogKey(int key);

// What a dialog was asked to show, for an answerer that stands in for a person.
struct TDialogRequest
{
    std::string Caption;
    std::string Text;
    std::vector<std::string> Buttons;
    bool IsInput = false;
    std::string InputText;
};
struct TDialogAnswer
{
    TModalResult Result = mrCancel;
    std::string InputText;
};
using TDialogAnswerer = std::function<TDialogAnswer(const TDialogRequest&)>;

// While an answerer is set, dialogs ask it instead of a person and show nothing.
// Returns the previous answerer.
TDialogAnswerer SetDialogAnswerer(TDialogAnswerer answerer);
