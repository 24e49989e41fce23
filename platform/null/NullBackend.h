#pragma once

#include "platform/Backend.h"
#include "platform/EndingSignals.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// A backend with no toolkit and no display: windows that keep nothing and present nothing, a
// loop that runs the actions left for later and the beats by the steady clock, sleeping until
// the next is due, and boxes that run a loop of their own until CloseBox or PressBoxKey
// answers them. No key is ever held. The program's core runs on it as it does on a desktop.
class NullBackend : public Backend
{
public:
    NullBackend() = default;
    ~NullBackend() override;
    NullBackend(const NullBackend&) = delete;
    NullBackend& operator=(const NullBackend&) = delete;

    void Listen(ProgramEvents& events) override { events_ = &events; }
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

    // A window shown or a box open has the focus, as a desktop would give it.
    bool Active() const override;
    std::optional<std::bitset<256>> KeyCodesDown() const override { return std::bitset<256>(); }

    std::filesystem::path ProgramFolder() const override;
    void SetTitle(const std::string& /*title*/) override {}
    void SetDesktopFileName(const std::string& /*name*/) override {}
    void SetIcon(const std::string& /*builtInFolder*/) override {}

private:
    using Clock = std::chrono::steady_clock;
    struct Later
    {
        Clock::time_point due;
        std::function<void()> action;
    };
    struct Beat
    {
        std::chrono::milliseconds interval;
        Clock::time_point next;
        std::function<void()> beat;
    };
    struct Box
    {
        int id;
        TModalResult enter;
        TModalResult escape;
        std::optional<TModalResult> answer;
    };

    // Runs what is due, one thing a turn, until `done` says so or EndLoop.
    void RunUntil(const std::function<bool()>& done);
    // Runs the first thing due; where none is, waits until one is or a signal comes.
    void Turn();
    TModalResult RunBox(Box& box);
    void StopCatching() noexcept;
    Box* Front();

    ProgramEvents* events_ = nullptr;
    // In the order they are due.
    std::vector<Later> later_;
    std::map<int, Beat> beats_;
    // Open boxes, the one in front last.
    std::vector<Box*> boxes_;
    bool ending_ = false;
    int status_ = 0;
    int shownWindows_ = 0;
    // While signals are caught, their handler writes to the second end.
    std::array<int, 2> signalEnds_{-1, -1};
    std::unique_ptr<TEndingSignals> caught_;
};
