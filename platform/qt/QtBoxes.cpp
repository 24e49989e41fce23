#include "platform/qt/QtBoxes.h"

#include "platform/KeyboardState.h"
#include "platform/qt/DialogReach.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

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

QMessageBox::ButtonRole RoleOf(TModalResult result)
{
    switch (result) {
    case mrYes:
        return QMessageBox::YesRole;
    case mrNo:
        return QMessageBox::NoRole;
    case mrCancel:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::AcceptRole;
    }
}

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

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TModalResult QtBoxes::RunMessageBox(int boxId, const MessageBoxRequest& request)
{
    const FocusReturn focusReturn;
    KeepDialogsInReach();
    CloseButtonCancels box(IconOf(request.type), FromUtf8(request.caption), FromUtf8(request.text),
                           QMessageBox::NoButton, DialogOwner());
    std::vector<std::pair<QAbstractButton*, TModalResult>> shown;
    for (const BoxButton& button : request.buttons) {
        QAbstractButton* const added = box.addButton(FromUtf8(button.text), RoleOf(button.result));
        shown.emplace_back(added, button.result);
        if (button.result == request.escape) {
            box.setEscapeButton(added);
        }
    }
    if (!shown.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(shown.front().first));
    }
    open_[boxId].box = &box;
    box.exec();
    const std::optional<TModalResult> closedWith = open_[boxId].closedWith;
    open_.erase(boxId);
    if (closedWith) {
        return *closedWith;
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

void QtBoxes::CloseBox(int boxId, TModalResult result)
{
    const auto found = open_.find(boxId);
    if (found == open_.end() || found->second.closedWith) {
        return;
    }
    found->second.closedWith = result;
    if (auto* dialog = qobject_cast<QDialog*>(found->second.box.data())) {
        dialog->done(QDialog::Rejected);
    }
}

bool QtBoxes::RunInputBox(int boxId, const std::string& caption, const std::string& prompt,
                          std::string& text)
{
    const FocusReturn focusReturn;
    KeepDialogsInReach();
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(FromUtf8(caption));
    dialog.setLabelText(FromUtf8(prompt));
    dialog.setTextValue(FromUtf8(text));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    open_[boxId].box = &dialog;
    const int answer = dialog.exec();
    const std::optional<TModalResult> closedWith = open_[boxId].closedWith;
    open_.erase(boxId);
    if (closedWith ? *closedWith != mrOk : answer != QDialog::Accepted) {
        return false;
    }
    text = dialog.textValue().toStdString();
    return true;
}

void QtBoxes::PressBoxKey(int virtualKey)
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || (virtualKey != VK_RETURN && virtualKey != VK_ESCAPE)) {
        return;
    }
    const int qtKey = virtualKey == VK_RETURN ? Qt::Key_Return : Qt::Key_Escape;
    const QString text = virtualKey == VK_RETURN ? QStringLiteral("\r") : QStringLiteral("\x1b");
    // To the widget with the focus, as a real key goes, so the focused button answers Enter.
    QPointer<QWidget> target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (target != nullptr) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &release);
    } else if (events_ != nullptr) {
        // The box went with the press: its release would have nowhere to go.
        events_->KeyWentUp(virtualKey);
    }
}

bool QtBoxes::BoxOpen() const
{
    return QApplication::activeModalWidget() != nullptr;
}
