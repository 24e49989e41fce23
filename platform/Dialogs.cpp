#include "platform/Dialogs.h"

#include "platform/ErrorLines.h"
#include "platform/KeyboardState.h"
#include "platform/RunLater.h"
#include "platform/qt/DialogReach.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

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

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct ButtonText
{
    TMsgDlgBtn button;
    const char* text;
    TModalResult result;
    QMessageBox::ButtonRole role;
};
constexpr ButtonText kButtons[] = {
    {mbYes, "&Yes", mrYes, QMessageBox::YesRole},
    {mbNo, "&No", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Cancel", mrCancel, QMessageBox::RejectRole},
};

// A message box whose close button gives Cancel, as a dialog window's does, whatever its
// buttons; Qt's would click the box's escape button instead (OK on an OK-only box).
class CloseButtonCancels : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool ClosedByCloseButton() const { return closed_; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closed_ = true;
        event->accept();
        done(QDialog::Rejected);
    }

private:
    bool closed_ = false;
};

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
    QPointer<QMessageBox> box;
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

// A dialog takes the focus from the program's window that had it and gives it back when it
// closes, as a window manager would; without one the focus would go nowhere, and the program
// would count as left for another. A dialog that closes while another program has the focus
// takes nothing from that program.
class FocusReturn
{
public:
    FocusReturn() : window_(QApplication::activeWindow()) {}
    ~FocusReturn()
    {
        if (window_ != nullptr && window_->isVisible() &&
            QGuiApplication::applicationState() == Qt::ApplicationActive) {
            window_->activateWindow();
        }
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace

TDialogAnswerer SetDialogAnswerer(TDialogAnswerer answerer)
{
    return std::exchange(Answerer(), std::move(answerer));
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    const DialogInScope inScope;
    OpenMessage open{text, nullptr, std::nullopt};
    const OpenWhileInScope registered(open);
    if (Answerer()) {
        TDialogRequest request;
        request.Caption = CaptionOf(type);
        request.Text = text;
        for (const auto& button : kButtons) {
            if (buttons & button.button) {
                request.Buttons.emplace_back(button.text);
            }
        }
        const TModalResult answer = Answerer()(request).Result;
        return open.endedWith.value_or(answer);
    }

    const FocusReturn focusReturn;
    KeepDialogsInReach();
    CloseButtonCancels box(IconOf(type), QString::fromLatin1(CaptionOf(type)),
                           QString::fromStdString(text), QMessageBox::NoButton, DialogOwner());
    open.box = &box;
    std::vector<std::pair<QAbstractButton*, TModalResult>> shown;
    for (const auto& button : kButtons) {
        if (buttons & button.button) {
            shown.emplace_back(box.addButton(QString::fromLatin1(button.text), button.role),
                               button.result);
        }
    }
    // Enter presses the first button (Yes, or OK); Esc the one that answers no (No, or the
    // only button of a box that has one).
    if (!shown.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(shown.front().first));
    }
    box.exec();
    if (open.endedWith) {
        return *open.endedWith;
    }
    if (box.ClosedByCloseButton()) {
        return mrCancel;
    }
    for (const auto& [widget, result] : shown) {
        if (box.clickedButton() == widget) {
            return result;
        }
    }
    return mrCancel;
}

void EndMessageDlg(const std::string& text, TModalResult result)
{
    for (OpenMessage* open : OpenMessages()) {
        if (open->text != text || open->endedWith) {
            continue;
        }
        open->endedWith = result;
        if (open->box) {
            open->box->done(QDialog::Rejected);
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

    const FocusReturn focusReturn;
    KeepDialogsInReach();
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(text));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    text = dialog.textValue().toStdString();
    return true;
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
    return QApplication::activeModalWidget() != nullptr;
}

void PressDialogKey(int key)
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || (key != VK_RETURN && key != VK_ESCAPE)) {
        return;
    }
    const int qtKey = key == VK_RETURN ? Qt::Key_Return : Qt::Key_Escape;
    const QString text = key == VK_RETURN ? QStringLiteral("\r") : QStringLiteral("\x1b");
    // To the widget with the focus, as a real key goes, so the focused button answers Enter.
    QPointer<QWidget> target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (target != nullptr) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &release);
    } else {
        KeyboardState::Instance().Release(key);
    }
}
