// What the page calls in the program: its events, each queued for the loop, and the loop
// itself. Nothing here runs a handler straight away.
#include "platform/web/FiberLoop.h"
#include "platform/web/KeyCodes.h"
#include "platform/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <cstdint>

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_pump()
{
    FiberLoop::Instance().Pump();
}

// Whether the key is one the program has a code for.
EMSCRIPTEN_KEEPALIVE int web_key(int down, const char* code, int repeat, int shift, int character,
                                 int windowId)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->Key(down != 0, code, repeat != 0, static_cast<TShiftState>(shift),
                     static_cast<char32_t>(character), windowId);
    }
    return PageKeyOf(code).virtualKey != 0 ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_mouse(int windowId, int kind, int button, int shift, int x, int y)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->Mouse(windowId, kind, button, static_cast<TShiftState>(shift), x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void web_wheel(int windowId, int delta, int shift, int x, int y)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->Wheel(windowId, delta, static_cast<TShiftState>(shift), x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void web_close(int windowId)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->CloseMark(windowId);
    }
}

EMSCRIPTEN_KEEPALIVE void web_full_screen_button(int windowId)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->FullScreenButton(windowId);
    }
}

EMSCRIPTEN_KEEPALIVE void web_left_full_screen(int windowId)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->LeftFullScreen(windowId);
    }
}

EMSCRIPTEN_KEEPALIVE void web_focus(int active)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->Focus(active != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void web_beat(int interval)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->Beat(interval);
    }
}

EMSCRIPTEN_KEEPALIVE void web_later_due(int token)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->LaterDue(token);
    }
}

EMSCRIPTEN_KEEPALIVE void web_control_changed(int controlId)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->ControlChanged(controlId);
    }
}

EMSCRIPTEN_KEEPALIVE void web_box_answered(int boxId, int result, const char* text)
{
    if (WebBackend* backend = WebBackend::Open()) {
        backend->BoxAnswered(boxId, static_cast<TModalResult>(result), text);
    }
}

// The pixels a window last presented (0xffRRGGBB rows of its client width), so that what the
// page shows can be checked against them; 0 for a window that has presented nothing.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* web_presented_pixels(int windowId)
{
    WebBackend* backend = WebBackend::Open();
    const PixelBuffer* view = backend == nullptr ? nullptr : backend->PresentedView(windowId);
    return view == nullptr ? nullptr : view->Data();
}
}
