#pragma once

#include "platform/Backend.h"
#include "platform/web/FiberLoop.h"

#include <map>
#include <memory>
#include <string>

class WebWindow;
class WebComboBox;

// The backend of a page: the windows are framed canvases in it, the boxes its own modal
// dialogs, the controls its own inputs; every handler runs from the page's fiber loop.
class WebBackend final : public Backend
{
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The backend the program opened, for the page's events; nullptr before and after.
    static WebBackend* Open();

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

    // The page's events, each run as a job of the loop.
    void Key(bool down, const std::string& code, bool repeat, TShiftState shift, char32_t character,
             int windowId);
    void Mouse(int windowId, int kind, int button, TShiftState shift, int x, int y);
    void Wheel(int windowId, int delta, TShiftState shift, int x, int y);
    void CloseMark(int windowId);
    void FullScreenButton(int windowId);
    void LeftFullScreen(int windowId);
    void Focus(bool active);
    void Beat(int interval);
    void LaterDue(int token);
    void ControlChanged(int controlId);
    void BoxAnswered(int boxId, TModalResult result, const std::string& text);

    // Tells the window from the loop that it needs its whole view again.
    void WholeViewLater(int windowId);
    // The view a window last presented, for reading back what the page shows.
    const PixelBuffer* PresentedView(int windowId) const;

    void Forget(WebWindow& window);
    void Forget(WebComboBox& comboBox);
    int NextId() { return ++lastId_; }

private:
    struct BeatState;
    struct OpenBox
    {
        FiberLoop::Waiter waiter;
        TModalResult result = mrCancel;
        std::string text;
    };

    TModalResult Await(int boxId, OpenBox& box);
    WebWindow* WindowOf(int windowId) const;

    ProgramEvents* events_ = nullptr;
    std::map<int, WebWindow*> windows_;
    std::map<int, WebComboBox*> comboBoxes_;
    std::map<int, std::shared_ptr<BeatState>> beats_;
    std::map<int, std::function<void()>> later_;
    std::map<int, OpenBox*> boxes_;
    FiberLoop::Waiter loopEnd_;
    int status_ = 0;
    int wheelTurn_ = 0;
    int lastId_ = 0;
};
