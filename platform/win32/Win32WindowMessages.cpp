// A window's messages, turned into the program's events: the mouse and wheel in client pixels,
// keys by their place, the close mark, showing and hiding, the focus, painting.
#include "platform/win32/Win32Window.h"

#include "platform/win32/KeyMapping.h"
#include "platform/win32/Win32Backend.h"
#include "platform/win32/face/WideText.h"

#include <windowsx.h>

namespace {

constexpr int WheelNotch = 120;

// The mouse flags have no bit for Alt, so its state is asked for apart; a negative state means the
// key is down.
TShiftState ShiftOf(WPARAM keys)
{
    TShiftState shift = 0;
    if ((keys & MK_SHIFT) != 0) {
        shift |= ssShift;
    }
    if ((keys & MK_CONTROL) != 0) {
        shift |= ssCtrl;
    }
    if ((keys & MK_LBUTTON) != 0) {
        shift |= ssLeft;
    }
    if ((keys & MK_RBUTTON) != 0) {
        shift |= ssRight;
    }
    if ((keys & MK_MBUTTON) != 0) {
        shift |= ssMiddle;
    }
    if (GetKeyState(VK_MENU) < 0) {
        shift |= ssAlt;
    }
    return shift;
}

// Key messages carry no such flags, so Shift and Ctrl are gathered here in the mouse messages'
// form. Mouse buttons held down are left out.
TShiftState KeyShift()
{
    WPARAM keys = 0;
    if (GetKeyState(VK_SHIFT) < 0) {
        keys |= MK_SHIFT;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        keys |= MK_CONTROL;
    }
    return ShiftOf(keys);
}

KeyOfMessage KeyOfParameters(WPARAM wParam, LPARAM lParam)
{
    // Bits 16 to 23 hold the scan code and bit 24 marks an extended key: 0x011d0001, the right
    // Ctrl, gives 0x1d and true, while the left one gives 0x1d and false.
    const auto flags = static_cast<std::uint32_t>(lParam);
    return KeyOf(static_cast<std::uint32_t>(wParam), (flags >> 16) & 0xffu,
                 (flags & (1u << 24)) != 0);
}

} // namespace

// Finds the object behind a window: WM_NCCREATE brings the pointer given to CreateWindowExW, and
// the window's user data keeps it. Messages before that, during the rest of the creation, or after
// the destructor has cleared it get the default handling.
LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->window_ == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Receive(message, wParam, lParam);
}

LRESULT Win32Window::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Backend& backend = Win32Backend::Instance();
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the erasing as done: Paint covers the whole area, and erasing first would
        // flicker.
        return 1;
    case kWholeViewMessage:
        events_.NeedsWholeView();
        return 0;
    // Never passed on to DefWindowProcW, which would destroy the window while its object still
    // uses it.
    case WM_CLOSE:
        if (events_.Closing()) {
            Hide();
        }
        return 0;
    case WM_SHOWWINDOW:
        TellShown(wParam != FALSE && IsIconic(window_) == FALSE);
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
            TellShown(false);
        } else if (IsWindowVisible(window_) != FALSE) {
            // Back from being minimised or hidden, the view may be out of date. The request is
            // posted, so it is handled after TellShown below has told the program that it is
            // shown.
            if (!shown_) {
                PostMessageW(window_, kWholeViewMessage, 0, 0);
            }
            TellShown(true);
        }
        break;
    case WM_ACTIVATEAPP:
        backend.ProgramActive(wParam != FALSE);
        break;
    case WM_ACTIVATE: {
        if (LOWORD(wParam) == WA_INACTIVE) {
            // No window of the program takes over: it has lost the focus, whether or not
            // another program's window is activated (minimising the last one activates none).
            const auto next = reinterpret_cast<HWND>(lParam);
            if (next == nullptr ||
                GetWindowThreadProcessId(next, nullptr) != GetCurrentThreadId()) {
                backend.ProgramActive(false);
            }
            break;
        }
        backend.ProgramActive(true);
        // The default handling comes first because it may set the focus itself; TakeFocus then
        // corrects only what is left.
        const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
        TakeFocus(wParam);
        return result;
    }
    case WM_SETCURSOR:
        // Only over the client area, so the caption keeps its arrow. TRUE stops Windows from
        // setting a cursor after this.
        if (LOWORD(lParam) == HTCLIENT && !cursorShown_) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // With the capture the moves and the release arrive even when the mouse leaves the window.
        // Positions may then be negative, which the GET_X_LPARAM and GET_Y_LPARAM macros keep.
        SetCapture(window_);
        const TMouseButton button = message == WM_LBUTTONDOWN   ? mbLeft
                                    : message == WM_RBUTTONDOWN ? mbRight
                                                                : mbMiddle;
        const TPoint at = ViewPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        events_.MouseDown(button, ShiftOf(wParam), at.X, at.Y);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        // The flags name the buttons still down after this release. With left and right pressed,
        // letting go of left keeps the capture until right is let go too.
        if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
            ReleaseCapture();
        }
        const TMouseButton button = message == WM_LBUTTONUP   ? mbLeft
                                    : message == WM_RBUTTONUP ? mbRight
                                                              : mbMiddle;
        const TPoint at = ViewPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        events_.MouseUp(button, ShiftOf(wParam), at.X, at.Y);
        return 0;
    }
    case WM_MOUSEMOVE: {
        const TPoint at = ViewPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        events_.MouseMove(ShiftOf(wParam), at.X, at.Y);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // Unlike the other mouse messages, the wheel's gives its position on the screen.
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(window_, &screen);
        const TPoint at = ViewPoint(screen.x, screen.y);
        const TShiftState shift = ShiftOf(GET_KEYSTATE_WPARAM(wParam));
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        // A false answer ends the matter here, and the turn isn't added to the sum.
        if (!events_.MouseWheel(shift, delta, at)) {
            return 0;
        }
        // Small turns (high-resolution wheels, touchpads) add up to full notches.
        wheelTurns_ += delta;
        // Three turns of -40 make one event at the third, and one turn of -240 makes two. A rest
        // short of a notch waits for the next turn.
        while (wheelTurns_ <= -WheelNotch) {
            wheelTurns_ += WheelNotch;
            events_.MouseWheelDown(shift, at);
        }
        // Upward notches are taken off without an event; left in the sum, they would swallow later
        // downward turns.
        while (wheelTurns_ >= WheelNotch) {
            wheelTurns_ -= WheelNotch;
        }
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // Bit 30 says the key was already down, so a held key gives one KeyDown however long it
        // repeats.
        const bool repeat = (static_cast<std::uint32_t>(lParam) & (1u << 30)) != 0;
        const KeyOfMessage key = KeyOfParameters(wParam, lParam);
        if (key.virtualKey != 0 && !repeat) {
            events_.KeyDown(key.virtualKey, KeyShift());
        }
        // System keys go on to the default handling, which makes Alt+F4 and the like work.
        if (message == WM_KEYDOWN) {
            return 0;
        }
        break;
    }
    // Characters come as UTF-16 units, and one beyond 0xffff takes two messages: 0xd83d is kept
    // until 0xde00 follows, and together they are the single code point 0x1f600. A second half
    // without a first is dropped.
    case WM_CHAR: {
        const auto unit = static_cast<char16_t>(wParam);
        if (unit >= 0xd800 && unit < 0xdc00) {
            highSurrogate_ = unit;
            return 0;
        }
        if (unit >= 0xdc00 && unit < 0xe000) {
            if (highSurrogate_ != 0) {
                events_.KeyPress(CodePointOf(highSurrogate_, unit));
            }
            highSurrogate_ = 0;
            return 0;
        }
        events_.KeyPress(unit);
        return 0;
    }
    case WM_COMMAND:
        if (Win32Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
            control->Command(HIWORD(wParam));
            return 0;
        }
        break;
    // Asked before a control is drawn; a check box asks through WM_CTLCOLORSTATIC. The brush
    // remains the control's or the system's, and a null one leads to the default colours.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (Win32Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = control->Color(reinterpret_cast<HDC>(wParam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
