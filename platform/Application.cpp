#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/qt/DisplayConnection.h"
#include "platform/qt/TerminationSignals.h"
#include "platform/qt/ToolkitMessages.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPointer>
#include <QTimer>

#include <chrono>

TApplication* Application = nullptr;

namespace {

// How long the program may have no active window before that counts as losing the focus: a
// player takes far longer to turn to another program.
constexpr std::chrono::milliseconds kFocusLossGrace{250};

} // namespace

struct TApplication::Impl
{
    // First in, last out: it hears the toolkit from its start to the end of its teardown.
    ToolkitMessages toolkitMessages;
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<TerminationSignals> terminationSignals;
    std::vector<TFormPtr<TForm>> forms;
    // The signal that ended the program, 0 while none did.
    int endingSignal = 0;
    std::vector<std::shared_ptr<void>> parts;
    // Ends the application's connections with it.
    QObject connections;
    // A loss of the focus waits to be looked at (see LostFocus).
    bool focusLossWaiting = false;
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>())
{
    // A test program makes its Qt application before any window; the game makes it here.
    if (QApplication::instance() == nullptr) {
        impl_->qt = OpenDisplay(argc, argv);
        impl_->toolkitMessages.DisplayOpened();
    }
    impl_->terminationSignals =
        std::make_unique<TerminationSignals>([this](int signal) { EndBySignal(signal); });
    // The program decides when it ends (closing a small window, the exit button), not Qt.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &impl_->connections,
                     [this](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive) {
                             LostFocus();
                         }
                     });
    Application = this;
}

TApplication::~TApplication()
{
    impl_->parts.clear();
    impl_->forms.clear();
    impl_->terminationSignals.reset();
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& title)
{
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QString::fromStdString(title));
}

void TApplication::SetDesktopFileName(const std::string& name)
{
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

void TApplication::SetIcon(const std::string& builtInFolder)
{
    const QDir folder(QStringLiteral(":/") + QString::fromStdString(builtInFolder));
    QIcon icon;
    for (const QString& picture : folder.entryList(QDir::Files)) {
        icon.addFile(folder.filePath(picture));
    }
    QApplication::setWindowIcon(icon);
}

void TApplication::Adopt(TForm* form)
{
    impl_->forms.emplace_back(form);
}

void TApplication::KeepPart(std::shared_ptr<void> part)
{
    impl_->parts.push_back(std::move(part));
}

int TApplication::Run()
{
    // A signal that came while the windows were made, with no loop running to see it, ends the
    // program here, before any window shows.
    impl_->terminationSignals->TakePending();
    if (impl_->endingSignal == 0) {
        if (!impl_->forms.empty()) {
            impl_->forms.front()->Show();
        }
        const int result = QApplication::exec();
        if (impl_->endingSignal == 0) {
            return result;
        }
    }
    return 128 + impl_->endingSignal;
}

int TApplication::EndStart(int status)
{
    impl_->terminationSignals->TakePending();
    return impl_->endingSignal == 0 ? status : 128 + impl_->endingSignal;
}

void TApplication::Terminate()
{
    // Not quit(): that first asks every shown window to close, so a window's close handler
    // could run, or refuse, on the way out.
    QApplication::exit(0);
}

void TApplication::LostFocus()
{
    if (impl_->focusLossWaiting) {
        return;
    }
    impl_->focusLossWaiting = true;
    // The focus passing from one of the program's windows to another can leave none of them
    // active for a moment, longer on Wayland, where the compositor gives the window just shown
    // the focus a few round trips later: the loss counts only if it outlasts a grace. While a
    // dialog is open the loss waits for it to close, and counts only if the focus has not come
    // back by then: what runs under a dialog goes on as it would.
    QTimer::singleShot(kFocusLossGrace, &impl_->connections, [this] {
        RunWhenNoDialogOpen([this, alive = QPointer<QObject>(&impl_->connections)] {
            if (alive == nullptr) {
                return;
            }
            impl_->focusLossWaiting = false;
            if (!ApplicationActive() && OnDeactivate) {
                OnDeactivate();
            }
        });
    });
}

void TApplication::EndBySignal(int signal)
{
    if (impl_->endingSignal != 0) {
        return;
    }
    impl_->endingSignal = signal;
    // Ends every running loop, a modal dialog's too; a dialog that the start-up opens after
    // this returns at once, and Run sees the signal before it starts the loop.
    QApplication::exit(128 + signal);
}

bool ApplicationActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}
