/*
 * Runs the program's windows, controls, boxes, loop and timers on Qt, mostly by handing each
 * request to the object that does the work. Construction opens the display first, since all else
 * here needs the application object. Listen then gives one ProgramEvents to the backend, the key
 * tracker and the boxes, and events reach the program through it once the loop runs. A box runs a
 * loop of its own inside the call that opened it, so beats and delayed actions can run before that
 * call returns.
 */
#include "platform/qt/QtBackend.h"

#include "platform/qt/DisplayConnection.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/KeyboardQuery.h"
#include "platform/qt/QtCheckBox.h"
#include "platform/qt/QtComboBox.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

std::unique_ptr<Backend> OpenBackend(int& argc, char** argv)
{
    return std::make_unique<QtBackend>(argc, argv);
}

QtBackend::QtBackend(int& argc, char** argv) : application_(OpenDisplay(argc, argv))
{
    toolkitMessages_.DisplayOpened();
    // The program decides when it ends (closing a small window, the exit button), not Qt.
    QApplication::setQuitOnLastWindowClosed(false);
    keyboard_ = std::make_unique<KeyboardTracker>(application_.get());
}

QtBackend::~QtBackend()
{
    signals_.reset();
    clocks_.clear();
    // The tracker is also a QObject child of the application, so it must go first: the application
    // would delete it as a child, and this pointer would delete it again.
    keyboard_.reset();
}

void QtBackend::Listen(ProgramEvents& events)
{
    events_ = &events;
    keyboard_->Listen(events);
    boxes_.Listen(events);
}

void QtBackend::CatchEndingSignals(bool on)
{
    if (!on) {
        signals_.reset();
    } else if (!signals_) {
        // A repeated request keeps the catcher there is. The handler looks at events_ when the
        // signal comes, so catching may start before Listen; until then a signal is dropped.
        signals_ = std::make_unique<TerminationSignals>([this](int signal) {
            if (events_ != nullptr) {
                events_->EndingAsked(signal);
            }
        });
    }
}

void QtBackend::TakeEndingSignal()
{
    if (signals_) {
        signals_->TakePending();
    }
}

std::unique_ptr<BackendWindow> QtBackend::OpenWindow(int clientWidth, int clientHeight,
                                                     const std::string& caption,
                                                     WindowEvents& events)
{
    return std::make_unique<FormWidget>(clientWidth, clientHeight, caption, events);
}

std::unique_ptr<BackendComboBox> QtBackend::OpenComboBox(BackendWindow& window,
                                                         const ControlPlace& place,
                                                         std::function<void()> onChange)
{
    // The cast throws std::bad_cast for a window that is not a FormWidget.
    return std::make_unique<QtComboBox>(dynamic_cast<FormWidget&>(window), place,
                                        std::move(onChange));
}

std::unique_ptr<BackendCheckBox> QtBackend::OpenCheckBox(BackendWindow& window,
                                                         const ControlPlace& place)
{
    return std::make_unique<QtCheckBox>(dynamic_cast<FormWidget&>(window), place);
}

int QtBackend::RunLoop()
{
    return QApplication::exec();
}

void QtBackend::EndLoop(int status)
{
    // Every loop that runs, a modal box's too; one that starts later returns at once until the
    // next RunLoop.
    QApplication::exit(status);
}

void QtBackend::RunLater(std::function<void()> action, int delayMilliseconds)
{
    // With the application as context, an action still waiting when it is destroyed never runs.
    QTimer::singleShot(delayMilliseconds, application_.get(), std::move(action));
}

void QtBackend::StartBeat(int interval, std::function<void()> beat)
{
    // One clock per interval: starting 20 twice reuses the same clock, while 50 gets its own.
    std::unique_ptr<TimerClock>& clock = clocks_[interval];
    if (!clock) {
        clock = std::make_unique<TimerClock>(interval, nullptr);
    }
    clock->Start(std::move(beat));
}

void QtBackend::StopBeat(int interval)
{
    // Looked up with find, as indexing would insert a null clock for an interval never started.
    if (const auto found = clocks_.find(interval); found != clocks_.end()) {
        found->second->Stop();
    }
}

TModalResult QtBackend::RunMessageBox(int boxId, const MessageBoxRequest& request)
{
    return boxes_.RunMessageBox(boxId, request);
}

void QtBackend::CloseBox(int boxId, TModalResult result)
{
    // Called while the box's own loop runs; an id that is not open is ignored, and the first
    // result given stands.
    boxes_.CloseBox(boxId, result);
}

bool QtBackend::RunInputBox(int boxId, const std::string& caption, const std::string& prompt,
                            std::string& text)
{
    return boxes_.RunInputBox(boxId, caption, prompt, text);
}

void QtBackend::PressBoxKey(int virtualKey)
{
    boxes_.PressBoxKey(virtualKey);
}

bool QtBackend::BoxOpen() const
{
    return boxes_.BoxOpen();
}

bool QtBackend::Active() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

std::optional<std::bitset<256>> QtBackend::KeyCodesDown() const
{
    // Without the leading colons this would call itself without end.
    return ::KeyCodesDown();
}

std::filesystem::path QtBackend::ProgramFolder() const
{
    return QCoreApplication::applicationDirPath().toStdString();
}

void QtBackend::SetTitle(const std::string& title)
{
    // Set empty so that Qt does not append the program's name to window titles.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QString::fromStdString(title));
}

void QtBackend::SetDesktopFileName(const std::string& name)
{
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

void QtBackend::SetIcon(const std::string& builtInFolder)
{
    // The prefix names Qt's built-in resources: "icons" becomes ":/icons". A folder without files
    // gives an empty icon.
    const QDir folder(QStringLiteral(":/") + QString::fromStdString(builtInFolder));
    QIcon icon;
    for (const QString& picture : folder.entryList(QDir::Files)) {
        icon.addFile(folder.filePath(picture));
    }
    QApplication::setWindowIcon(icon);
}
