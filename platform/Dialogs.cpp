#include "platform/Dialogs.h"

#include "platform/Backend.h"
#include "platform/ErrorLines.h"
#include "platform/KeyboardState.h"
#include "platform/RunLater.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

TDialogAnswerer& Answerer()
{
    static TDialogAnswerer answerer;
    return answerer;
}

const char* CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    }
    return "";
}

struct ButtonText
{
    TMsgDlgBtn button;
    const char* text;
    TModalResult result;
};
constexpr ButtonText kButtons[] = {
    {mbYes, "&Yes", mrYes},
    {mbNo, "&No", mrNo},
    {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},
};

// The box for a message: its buttons in order, Enter pressing the first (Yes, or OK), and Esc
// answering as the button that says no: Cancel, else No, else the only button of a box that
// has one.
MessageBoxRequest BoxFor(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    MessageBoxRequest request;
    request.caption = CaptionOf(type);
    request.text = text;
    request.type = type;
    for (const auto& button : kButtons) {
        if (buttons & button.button) {
            request.buttons.push_back({button.text, button.result});
        }
    }
    if (buttons & mbCancel) {
        request.escape = mrCancel;
    } else if (buttons & mbNo) {
        request.escape = mrNo;
    } else if (request.buttons.size() == 1) {
        request.escape = request.buttons.front().result;
    }
    return request;
}

// The dialogs open, real or answered by the answerer, and what waits for the last to close.
struct OpenDialogs
{
    int count = 0;
    std::vector<std::function<void()>> waiting;
};

OpenDialogs& Dialogs()
{
    static OpenDialogs dialogs;
    return dialogs;
}

// A dialog from its opening to its closing.
class DialogInScope
{
public:
    DialogInScope() { ++Dialogs().count; }
    ~DialogInScope()
    {
        // A key let go as the dialog closed went to its window, which is gone.
        KeyboardState::Instance().MatchKeyboard();
        if (--Dialogs().count == 0) {
            for (auto& action : std::exchange(Dialogs().waiting, {})) {
                RunLater(std::move(action));
            }
        }
    }
    DialogInScope(const DialogInScope&) = delete;
    DialogInScope& operator=(const DialogInScope&) = delete;
};

// A message box while it is open, real or answered by the answerer, so that the program can
// end it (EndMessageDlg).
struct OpenMessage
{
    std::string text;
    // The backend's box; 0 while the answerer answers it.
    int boxId = 0;
    std::optional<TModalResult> endedWith;
};

std::vector<OpenMessage*>& OpenMessages()
{
    static std::vector<OpenMessage*> open;
    return open;
}

class OpenWhileInScope
{
public:
    explicit OpenWhileInScope(OpenMessage& message) : message_(message)
    {
        OpenMessages().push_back(&message_);
    }
    ~OpenWhileInScope() { std::erase(OpenMessages(), &message_); }
    OpenWhileInScope(const OpenWhileInScope&) = delete;
    OpenWhileInScope& operator=(const OpenWhileInScope&) = delete;

private:
    OpenMessage& message_;
};

// Each box the backend shows has an id of its own, by which the program can end it.
int NewBoxId()
{
    static int last = 0;
    return ++last;
}

} // namespace

TDialogAnswerer SetDialogAnswerer(TDialogAnswerer answerer)
{
    return std::exchange(Answerer(), std::move(answerer));
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    const DialogInScope inScope;
    OpenMessage open{text, 0, std::nullopt};
    const OpenWhileInScope registered(open);
    const MessageBoxRequest box = BoxFor(text, type, buttons);
    if (Answerer()) {
        TDialogRequest request;
        request.Caption = box.caption;
        request.Text = text;
        for (const BoxButton& button : box.buttons) {
            request.Buttons.push_back(button.text);
        }
        const TModalResult answer = Answerer()(request).Result;
        return open.endedWith.value_or(answer);
    }
    open.boxId = NewBoxId();
    const TModalResult answer = TheBackend().RunMessageBox(open.boxId, box);
    return open.endedWith.value_or(answer);
}

void EndMessageDlg(const std::string& text, TModalResult result)
{
    for (OpenMessage* open : OpenMessages()) {
        if (open->text != text || open->endedWith) {
            continue;
        }
        open->endedWith = result;
        if (open->boxId != 0) {
            TheBackend().CloseBox(open->boxId, result);
        }
    }
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text)
{
    const DialogInScope inScope;
    if (Answerer()) {
        TDialogRequest request;
        request.Caption = caption;
        request.Text = prompt;
        request.Buttons = {"OK", "Cancel"};
        request.IsInput = true;
        request.InputText = text;
        const TDialogAnswer answer = Answerer()(request);
        if (answer.Result != mrOk) {
            return false;
        }
        text = answer.InputText;
        return true;
    }
    return TheBackend().RunInputBox(NewBoxId(), caption, prompt, text);
}

void ShowError(const std::string& text)
{
    // The box is gone once answered; standard error keeps its words for a report.
    WriteErrorLine(text);
    MessageDlg(text, mtError, mbOK);
}

void RunWhenNoDialogOpen(std::function<void()> action)
{
    if (Dialogs().count == 0) {
        RunLater(std::move(action));
    } else {
        Dialogs().waiting.push_back(std::move(action));
    }
}

bool DialogOpen()
{
    const Backend* const backend = BackendInUse();
    return backend != nullptr && backend->BoxOpen();
}

void PressDialogKey(int key)
{
    if (key == VK_RETURN || key == VK_ESCAPE) {
        TheBackend().PressBoxKey(key);
    }
}
