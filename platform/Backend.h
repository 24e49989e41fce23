#pragma once

#include "platform/Dialogs.h"
#include "platform/WindowInput.h"
#include "platform/drawing/PixelBuffer.h"
#include "platform/drawing/Rect.h"

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The one seam between the program and a toolkit: everything the windows, timers, dialogs and
// controls of this layer need from the desktop (or the page) they run on. The layer calls
// nothing else of a toolkit; a toolkit calls the layer back through the event interfaces below
// alone. One backend serves the running program, opened by OpenBackend, which each backend
// library defines: the program links the one it runs on.

// What a window's events do, in the client area's pixels. The window's owner implements it;
// the backend calls it from its event loop, never while a call into the backend is drawing.
class WindowEvents
{
public:
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseMove(TShiftState shift, int x, int y) = 0;
    // Every turn of the wheel (120 a notch, upward positive); false when the turn needs no
    // more handling as notches.
    virtual bool MouseWheel(TShiftState shift, int delta, TPoint at) = 0;
    // Every full downward notch of the turns not handled whole.
    virtual void MouseWheelDown(TShiftState shift, TPoint at) = 0;
    // A key going down (not its repeats), with its virtual-key code, after the keyboard state
    // has taken it.
    virtual void KeyDown(int virtualKey, TShiftState shift) = 0;
    // A character key, Esc included.
    virtual void KeyPress(char32_t key) = 0;
    // The window is asked to close (its close mark): whether it may, its close handler having
    // run when it may.
    virtual bool Closing() = 0;
    // The window shows or hides (minimised counts as hidden).
    virtual void Shown(bool shown) = 0;
    // The window needs its whole view again (exposed, or shown), which Present then gets.
    virtual void NeedsWholeView() = 0;

protected:
    ~WindowEvents() = default;
};

// One top-level window of fixed client size.
class BackendWindow
{
public:
    virtual ~BackendWindow() = default;

    // Shows the window in its mode and in front: centred on the screen the first time.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    // Asks the window to close, as its close mark does: Closing decides.
    virtual void Close() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetCursorShown(bool shown) = 0;
    // Full screen shows the client area magnified by the largest whole factor that fits the
    // screen, crisp, centred on black; events still come in client pixels.
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool FullScreen() const = 0;

    // Shows the view's pixels in these rectangles of the client area; the rest of the window
    // keeps what it shows. The view is the window's client size.
    virtual void Present(const PixelBuffer& view, std::span<const Rect> changed) = 0;

protected:
    BackendWindow() = default;
};

// Where a control sits in its window's client area, in pixels, and the look of its text (the
// size in points on a 96 dots-per-inch screen).
struct ControlPlace
{
    Rect bounds;
    int fontSize = 8;
    bool bold = false;
    std::uint32_t textColor = 0; // 0x00BBGGRR
};

// An editable drop-down list over a window's view.
class BackendComboBox
{
public:
    virtual ~BackendComboBox() = default;
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual void SetItemHeight(int pixels) = 0;
    // The text shown; -1 for an index when the text is no item.
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A check box with a caption over a window's view.
class BackendCheckBox
{
public:
    virtual ~BackendCheckBox() = default;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The colour of its whole rectangle behind the box and the caption (0x00BBGGRR).
    virtual void SetColor(std::uint32_t color) = 0;
};

// A box's buttons in the order shown, the first the default (Enter), and the answer of Esc.
struct BoxButton
{
    std::string text;
    TModalResult result = mrCancel;
};
struct MessageBoxRequest
{
    std::string caption;
    std::string text;
    TMsgDlgType type = mtInformation;
    std::vector<BoxButton> buttons;
    TModalResult escape = mrCancel;
};

// What the backend tells the program of the program as a whole.
class ProgramEvents
{
public:
    // A key went down or up on the keyboard, wherever the focus is in the program (a box
    // included), with its virtual-key code and the backend's own code of the key (0 when none).
    virtual void KeyWentDown(int virtualKey, std::uint32_t keyCode) = 0;
    virtual void KeyWentUp(int virtualKey) = 0;
    // A window of the program took the focus, or the program as a whole lost it.
    virtual void FocusCame() = 0;
    virtual void FocusLeft() = 0;
    // SIGTERM, SIGINT, SIGHUP or their like asked the program to end.
    virtual void EndingAsked(int signal) = 0;

protected:
    ~ProgramEvents() = default;
};

class Backend
{
public:
    virtual ~Backend() = default;

    // Told of the program's events from now on.
    virtual void Listen(ProgramEvents& events) = 0;
    // While on, SIGTERM, SIGINT and SIGHUP no longer end the program on the spot: the first of
    // them goes to EndingAsked from the loop, between two events (a box's loop included), or
    // at TakeEndingSignal; should that ending hang, the next one ends the program at once. Off
    // gives them back their earlier handling. One the program was started with ignored stays
    // ignored (platform/EndingSignals.h).
    virtual void CatchEndingSignals(bool on) = 0;
    // Hands a signal caught while no loop ran, as during start-up, to EndingAsked now.
    virtual void TakeEndingSignal() = 0;

    virtual std::unique_ptr<BackendWindow> OpenWindow(int clientWidth, int clientHeight,
                                                      const std::string& caption,
                                                      WindowEvents& events) = 0;
    // Controls over a window's view. The combo box runs onChange after every change the person
    // makes (a choice from the list or a keystroke in its text), not after the program's own.
    virtual std::unique_ptr<BackendComboBox> OpenComboBox(BackendWindow& window,
                                                          const ControlPlace& place,
                                                          std::function<void()> onChange) = 0;
    virtual std::unique_ptr<BackendCheckBox> OpenCheckBox(BackendWindow& window,
                                                          const ControlPlace& place) = 0;

    // Runs the event loop until EndLoop; returns the status EndLoop was given.
    virtual int RunLoop() = 0;
    // Ends every loop that runs, the boxes' loops included, once the handler running returns.
    virtual void EndLoop(int status) = 0;
    // Runs the action from the loop once the handler running now has returned, after the
    // events already waiting; after a delay, when one is given.
    virtual void RunLater(std::function<void()> action, int delayMilliseconds = 0) = 0;
    // Calls beat every `interval` milliseconds from the loop, boxes' loops included, until
    // StopBeat; one beat an interval, however many timers share it. The beats go on while an
    // earlier beat's call waits in a box: the timers skip only the one whose handler opened it.
    virtual void StartBeat(int interval, std::function<void()> beat) = 0;
    virtual void StopBeat(int interval) = 0;

    // A modal box over the program's windows, with its own loop in which beats, later actions
    // and the other windows' events go on. Boxes nest: one opened over another returns first.
    // Returns the button pressed, Enter pressing the first and Esc the escape answer; the
    // close mark answers mrCancel. CloseBox answers it as `result` from outside.
    virtual TModalResult RunMessageBox(int boxId, const MessageBoxRequest& request) = 0;
    virtual void CloseBox(int boxId, TModalResult result) = 0;
    // A one-line edit box holding text, with OK and Cancel; true and the edited text on OK.
    virtual bool RunInputBox(int boxId, const std::string& caption, const std::string& prompt,
                             std::string& text) = 0;
    // Presses Enter (VK_RETURN) or Esc (VK_ESCAPE) in the box in front, as a person would.
    virtual void PressBoxKey(int virtualKey) = 0;
    virtual bool BoxOpen() const = 0;

    // Whether one of the program's windows or boxes has the focus.
    virtual bool Active() const = 0;
    // The keys the keyboard holds at this moment, by the backend's key codes; nothing where
    // the backend cannot ask.
    virtual std::optional<std::bitset<256>> KeyCodesDown() const = 0;

    // The folder the program's file is in.
    virtual std::filesystem::path ProgramFolder() const = 0;
    // The program's name, its desktop entry, and its icon from the pictures in a folder
    // built into the program.
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetDesktopFileName(const std::string& name) = 0;
    virtual void SetIcon(const std::string& builtInFolder) = 0;
};

// Opens the backend this program is linked with; where it cannot run (no display), says so on
// standard error and ends the program with status 1.
std::unique_ptr<Backend> OpenBackend(int& argc, char** argv);

// The backend in use: the one the application opened, or one that a program opened and put in
// use before its first window (a test's main); only while one is.
Backend& TheBackend();
// The backend in use, null while none is.
Backend* BackendInUse();
// Puts an open backend in use, the program listening to its events (null: none).
void UseBackend(Backend* backend);
