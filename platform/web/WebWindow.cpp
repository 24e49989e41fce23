/*
 * Keeps one window's state for the program and passes each change on to the page by the window's
 * number. The page draws the frame; visibility, full screen and the last presented view are
 * remembered here.
 */
#include "platform/web/WebWindow.h"

#include "platform/web/PageCalls.h"
#include "platform/web/WebBackend.h"

#include <vector>

WebWindow::WebWindow(WebBackend& backend, int width, int height, const std::string& caption,
                     WindowEvents& events)
    : backend_(backend), events_(events), id_(backend.NextId())
{
    web_open_window(id_, width, height, caption.c_str());
}

WebWindow::~WebWindow()
{
    backend_.Forget(*this);
    web_close_window(id_);
}

void WebWindow::Show()
{
    web_show_window(id_, 1);
    // Showing a visible window again reaches the page but raises no event and asks for no new
    // view.
    if (visible_) {
        return;
    }
    visible_ = true;
    events_.Shown(true);
    // The canvas kept what it showed while hidden; the view has moved on since.
    backend_.WholeViewLater(id_);
}

void WebWindow::Hide()
{
    if (!visible_) {
        return;
    }
    // Cleared before the event, so a handler asking Visible() gets the new state.
    visible_ = false;
    web_show_window(id_, 0);
    events_.Shown(false);
}

void WebWindow::Close()
{
    // The handler may refuse by returning false. Closing only hides; the object lives until its
    // owner destroys it.
    if (events_.Closing()) {
        Hide();
    }
}

void WebWindow::SetCaption(const std::string& caption)
{
    web_set_caption(id_, caption.c_str());
}

void WebWindow::SetCursorShown(bool shown)
{
    web_set_cursor_shown(id_, shown ? 1 : 0);
}

void WebWindow::SetFullScreen(bool fullScreen)
{
    fullScreen_ = fullScreen;
    web_set_full_screen(id_, fullScreen ? 1 : 0);
}

void WebWindow::Present(const PixelBuffer& view, std::span<const Rect> changed)
{
    // Only the address is kept, so the buffer must outlive any reading through PresentedView.
    presented_ = &view;
    std::vector<int> rects;
    rects.reserve(changed.size() * 4);
    for (const Rect& rect : changed) {
        // Cut to the view, so the page is given no pixels outside it: in a view 100 wide, 90 to
        // 120 becomes 90 to 100.
        const Rect inside = Intersection(rect, view.Whole());
        if (!inside.Empty()) {
            rects.insert(rects.end(), {inside.left, inside.top, inside.right, inside.bottom});
        }
    }
    if (rects.empty()) {
        return;
    }
    web_present(id_, view.Data(), view.Width(), view.Height(), rects.data(),
                static_cast<int>(rects.size() / 4));
}
