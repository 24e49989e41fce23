// What the page tells the backend: keys, the mouse and wheel, the frames' marks and buttons,
// the focus and the page's controls, each passed on to the program's handlers.
#include "platform/web/WebBackend.h"

#include "platform/KeyboardState.h"
#include "platform/web/KeyCodes.h"
#include "platform/web/PageCalls.h"
#include "platform/web/WebControls.h"
#include "platform/web/WebWindow.h"

void WebBackend::Key(bool down, const std::string& code, bool repeat, TShiftState shift,
                     char32_t character, int windowId)
{
    // Looked up before posting: the job runs later, when the text behind `code` may be gone, so it
    // carries only the two numbers.
    const PageKey key = PageKeyOf(code);
    FiberLoop::Instance().Post([this, down, key, repeat, shift, character, windowId] {
        if (!down) {
            // A release goes to the program's events and not to a window, so it is reported even
            // when the window has closed meanwhile.
            if (key.virtualKey != 0 && events_ != nullptr) {
                events_->KeyWentUp(key.virtualKey);
            }
            return;
        }
        if (key.virtualKey != 0 && !repeat && events_ != nullptr) {
            events_->KeyWentDown(key.virtualKey, static_cast<std::uint32_t>(key.number));
        }
        WebWindow* window = WindowOf(windowId);
        if (window == nullptr) {
            return;
        }
        // A held key gives one KeyDown but a KeyPress for each repeat: a letter repeated three
        // times makes one KeyDown and four KeyPress calls.
        if (key.virtualKey != 0 && !repeat) {
            window->Events().KeyDown(key.virtualKey, shift);
        }
        // The window may have gone in its key's handler.
        if (character != 0 && (window = WindowOf(windowId)) != nullptr) {
            window->Events().KeyPress(character);
        }
    });
}

void WebBackend::Mouse(int windowId, int kind, int button, TShiftState shift, int x, int y)
{
    FiberLoop::Instance().Post([this, windowId, kind, button, shift, x, y] {
        WebWindow* window = WindowOf(windowId);
        if (window == nullptr) {
            return;
        }
        const auto which = static_cast<TMouseButton>(button);
        // Kind 0 is a press, 1 a release and any other a move, for which the button is ignored.
        if (kind == 0) {
            window->Events().MouseDown(which, shift, x, y);
        } else if (kind == 1) {
            window->Events().MouseUp(which, shift, x, y);
        } else {
            window->Events().MouseMove(shift, x, y);
        }
    });
}

void WebBackend::Wheel(int windowId, int delta, TShiftState shift, int x, int y)
{
    FiberLoop::Instance().Post([this, windowId, delta, shift, x, y] {
        WebWindow* window = WindowOf(windowId);
        if (window == nullptr) {
            return;
        }
        constexpr int notch = 120;
        const TPoint at{x, y};
        // The window first gets the turn as it came; if it returns false, the turn is not added to
        // wheelTurn_.
        if (!window->Events().MouseWheel(shift, delta, at)) {
            return;
        }
        // The page's turns come whole or in parts; every full notch down counts once.
        wheelTurn_ += delta;
        // A delta of -300 gives two MouseWheelDown calls and leaves -60; another -60 then
        // completes a third. The window is looked up before each call, as the handler may have
        // closed it.
        while (wheelTurn_ <= -notch && (window = WindowOf(windowId)) != nullptr) {
            wheelTurn_ += notch;
            window->Events().MouseWheelDown(shift, at);
        }
        // Whole notches up are taken off without an event and the rest is kept: 150 leaves 30, so
        // a following -120 comes to -90 and gives no call yet.
        while (wheelTurn_ >= notch) {
            wheelTurn_ -= notch;
        }
    });
}

void WebBackend::CloseMark(int windowId)
{
    FiberLoop::Instance().Post([this, windowId] {
        if (WebWindow* window = WindowOf(windowId)) {
            window->Close();
        }
    });
}

void WebBackend::FullScreenButton(int windowId)
{
    FiberLoop::Instance().Post([this, windowId] {
        if (WebWindow* window = WindowOf(windowId)) {
            window->SetFullScreen(true);
        }
    });
}

void WebBackend::LeftFullScreen(int windowId)
{
    // Done at once and not as a job: it only clears the window's flag and runs no handler, so jobs
    // already queued see the right state.
    if (WebWindow* window = WindowOf(windowId)) {
        window->LeftFullScreen();
    }
}

void WebBackend::Focus(bool active)
{
    FiberLoop::Instance().Post([this, active] {
        if (events_ == nullptr) {
            return;
        }
        if (active) {
            events_->FocusCame();
        } else {
            events_->FocusLeft();
        }
    });
}

void WebBackend::ControlChanged(int controlId)
{
    FiberLoop::Instance().Post([this, controlId] {
        // Only combo boxes are listed, so the number of a check box finds nothing here; its state
        // is read from the page when asked for.
        const auto found = comboBoxes_.find(controlId);
        if (found != comboBoxes_.end()) {
            found->second->Changed();
        }
    });
}

void WebBackend::WholeViewLater(int windowId)
{
    FiberLoop::Instance().Post([this, windowId] {
        // Visibility is tested when the job runs, so a window hidden after the request is not
        // asked to draw.
        if (WebWindow* window = WindowOf(windowId); window != nullptr && window->Visible()) {
            window->Events().NeedsWholeView();
        }
    });
}

// Gives the very buffer last passed to Present, not a copy.
const PixelBuffer* WebBackend::PresentedView(int windowId) const
{
    const WebWindow* window = WindowOf(windowId);
    return window == nullptr ? nullptr : window->PresentedView();
}
