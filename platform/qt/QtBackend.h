#pragma once

#include "platform/Backend.h"
#include "platform/qt/KeyboardTracker.h"
#include "platform/qt/QtBoxes.h"
#include "platform/qt/TerminationSignals.h"
#include "platform/qt/TimerClock.h"
#include "platform/qt/ToolkitMessages.h"

#include <QApplication>

#include <map>
#include <memory>

// The program on Qt's widgets: its windows, controls and boxes are Qt's, its loop and its beats
// Qt's event loop and timers, and on an X display its frames go to the server through memory
// shared with it where that works.
class QtBackend final : public Backend
{
public:
    // Opens the display as OpenBackend says.
    QtBackend(int& argc, char** argv);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    void Listen(ProgramEvents& events) override;
    void CatchEndingSignals(bool on) override;
    void TakeEndingSignal() override;

    std::unique_ptr<BackendWindow> OpenWindow(int clientWidth, int clientHeight,
                                              const std::string& caption,
                                              WindowEvents& events) override;
    std::unique_ptr<BackendComboBox> OpenComboBox(BackendWindow& window, const ControlPlace& place,
                                                  std::function<void()> onChange) override;
    std::unique_ptr<BackendCheckBox> OpenCheckBox(BackendWindow& window,
                                                  const ControlPlace& place) override;

    int RunLoop() override;
    void EndLoop(int status) override;
    void RunLater(std::function<void()> action, int delayMilliseconds) override;
    void StartBeat(int interval, std::function<void()> beat) override;
    void StopBeat(int interval) override;

    TModalResult RunMessageBox(int boxId, const MessageBoxRequest& request) override;
    void CloseBox(int boxId, TModalResult result) override;
    bool RunInputBox(int boxId, const std::string& caption, const std::string& prompt,
                     std::string& text) override;
    void PressBoxKey(int virtualKey) override;
    bool BoxOpen() const override;

    bool Active() const override;
    std::optional<std::bitset<256>> KeyCodesDown() const override;

    std::filesystem::path ProgramFolder() const override;
    void SetTitle(const std::string& title) override;
    void SetDesktopFileName(const std::string& name) override;
    void SetIcon(const std::string& builtInFolder) override;

private:
    // First in, last out: it hears the toolkit from its start to the end of its teardown.
    ToolkitMessages toolkitMessages_;
    std::unique_ptr<QApplication> application_;
    ProgramEvents* events_ = nullptr;
    std::unique_ptr<KeyboardTracker> keyboard_;
    std::unique_ptr<TerminationSignals> signals_;
    // Kept once made: a beat may stop its own clock.
    std::map<int, std::unique_ptr<TimerClock>> clocks_;
    QtBoxes boxes_;
};
