#pragma once

#include "platform/Backend.h"

#include <windows.h>

#include <deque>
#include <map>
#include <vector>

class Box;
class Win32Window;

// The program's messages to its own loop window.
constexpr UINT WM_RUN_LATER = WM_APP + 1;
constexpr UINT WM_ENDING_ASKED = WM_APP + 2;

// The Backend on plain Win32: one thread, one message queue. The beats and the later actions
// are messages to a hidden window, so every loop that dispatches messages runs them: the main
// loop and the modal loops of the boxes alike.
class Win32Backend final : public Backend
{
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    static Win32Backend& Instance();

    void Listen(ProgramEvents& events) override;
    // Ctrl+C, Ctrl+Break and the console's closing, wherever the program was started from a
    // console: they come to the console's handler on a thread of its own, which posts them to
    // the loop. A second one while the first is being handled ends the program at once.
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

    // For the windows: the program's events, its icon, and its windows to disable under a box.
    ProgramEvents* Events() const { return events_; }
    HICON BigIcon() const { return bigIcon_; }
    HICON SmallIcon() const { return smallIcon_; }
    void Opened(Win32Window& window);
    void Closed(Win32Window& window);
    // The program as a whole took the focus or lost it: told to the program once a change.
    void ProgramActive(bool active);
    // Whether the loops are ending: a box opened now closes at once.
    bool Ending() const { return ending_; }

private:
    struct OpenBox
    {
        int id = 0;
        HWND window = nullptr;
    };

    static LRESULT CALLBACK LoopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);
    static BOOL WINAPI ConsoleEvent(DWORD event);
    void Timer(UINT_PTR id);
    void RunWaitingActions();
    void TellKey(WPARAM wParam, LPARAM lParam);
    // Runs a box's modal loop with the program's windows disabled under it.
    TModalResult RunBox(int boxId, Box& box, const std::string& caption);
    HWND Owner() const;
    void LoadIcons();

    HWND loopWindow_ = nullptr;
    HHOOK keyboardHook_ = nullptr;
    ProgramEvents* events_ = nullptr;
    std::map<int, std::function<void()>> beats_;
    std::deque<std::function<void()>> waiting_;
    // The delayed actions by their timers' ids, which start above every beat's interval.
    std::map<UINT_PTR, std::function<void()>> delayed_;
    UINT_PTR nextDelayId_ = 0x10000;
    std::vector<OpenBox> boxes_;
    std::vector<Win32Window*> windows_;
    std::string title_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    int status_ = 0;
    bool ending_ = false;
    bool timerPeriodSet_ = false;
    bool active_ = false;
    bool catching_ = false;
};
