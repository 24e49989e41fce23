#pragma once

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/WindowInput.h"

#include <cstdint>
#include <memory>
#include <string>

// Cursor values: no cursor at all, or the default arrow (any value without a cursor of its own
// shows the arrow, as 1 does).
constexpr int crNone = -1;
constexpr int crDefault = 0;

class BackendWindow;

// A top-level window of fixed client size with a canvas that draws straight into its client
// area. Hidden windows keep their state and their timers; drawing on them works and shows
// nothing. The handlers run on the user-interface thread, one at a time.
//
// A window is made with CreateForm<T>() (or TApplication::CreateForm), which runs FormCreate
// once the object exists; the window is destroyed through TFormDeleter, which runs FormDestroy.
class TForm
{
public:
    TForm(int clientWidth, int clientHeight, TColor color, const std::string& caption);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void Show();
    void Hide();
    bool Visible() const;
    // Asks the window to close, as its close box does.
    void Close();

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    int Cursor() const;
    void SetCursor(int cursor);
    int ClientWidth() const;
    int ClientHeight() const;

    // Full screen shows the client area magnified by the largest whole factor that fits the
    // screen, pixels kept crisp, centred on black; the handlers still get client pixels. The
    // window keeps its mode while hidden and shown again.
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);

    TCanvas& Canvas();

    // Runs the create and destroy handlers, reporting a picture that failed to load.
    void DoCreate();
    void DoDestroy();

    // The backend's window, for the platform layer and its backends.
    BackendWindow& Window();

protected:
    virtual void FormCreate() {}
    virtual void FormDestroy() {}
    virtual void FormClose() {}
    // Abort() in this handler cancels the close.
    virtual void FormCloseQuery(bool& CanClose) { (void)CanClose; }
    virtual void FormMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
    {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void FormMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
    {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void FormMouseMove(TShiftState Shift, int X, int Y) { (void)Shift, (void)X, (void)Y; }
    // Runs for every wheel event; upward turns give a positive delta (120 a notch).
    virtual void FormMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)
    {
        (void)Shift, (void)WheelDelta, (void)MousePos, (void)Handled;
    }
    // Runs once for every full downward notch, unless FormMouseWheel marked the event handled.
    virtual void FormMouseWheelDown(TShiftState Shift, TPoint MousePos, bool& Handled)
    {
        (void)Shift, (void)MousePos, (void)Handled;
    }
    // Runs when a key goes down, with its virtual-key code; not again while it is held.
    // Runs before FormKeyPress for the same key.
    virtual void FormKeyDown(int& Key, TShiftState Shift) { (void)Key, (void)Shift; }
    // Runs for every character key event (Esc included; arrows and other keys give none).
    virtual void FormKeyPress(char32_t& Key) { (void)Key; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Ends the current handler silently; in FormCloseQuery it cancels the close.
struct EAbort
{
};
[[noreturn]] void Abort();

struct TFormDeleter
{
    void operator()(TForm* form) const;
};
template <typename T>
using TFormPtr = std::unique_ptr<T, TFormDeleter>;

// Makes a window and runs its FormCreate.
template <typename T>
TFormPtr<T> CreateForm()
{
    TFormPtr<T> form(new T());
    form->DoCreate();
    return form;
}
