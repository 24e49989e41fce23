/*
 * Keeps a window's picture in a 32-bit bitmap and shows it on the screen. Present writes changed
 * rectangles into the bitmap, hidden window or not, and Paint shows the bitmap again without
 * asking the program for pixels. fit_ places the view in the client area for drawing and for mouse
 * positions alike, and SetFullScreen replaces it together with the window's style and size. The
 * native controls over the view are borrowed pointers, so they must be destroyed before their
 * window.
 */
#include "platform/win32/Win32Window.h"

#include "platform/win32/Win32Backend.h"
#include "platform/win32/face/WideText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr wchar_t kWindowClass[] = L"ZorvantaWindow";

// Fixed size: a caption with the close mark and minimising, no maximising, no frame to drag.
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The class gets no background brush, since Paint covers the client area itself.
void RegisterClassOnce(WNDPROC procedure)
{
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    registered = true;
}

// The whole monitor, taskbar included, that holds the largest part of the window; the primary one
// if the window lies on none.
RECT ScreenOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcMonitor;
}

} // namespace

Win32Window::Win32Window(int clientWidth, int clientHeight, const std::string& caption,
                         WindowEvents& events)
    : events_(events), width_(clientWidth), height_(clientHeight), style_(kWindowStyle)
{
    RegisterClassOnce(&Win32Window::Procedure);
    // Grows the client size to the outer size the creation needs. Left and top turn negative,
    // hence the differences: a frame of -3, -26, 643, 483 around 640 by 480 makes a window of 646
    // by 509.
    RECT frame{0, 0, width_, height_};
    AdjustWindowRectEx(&frame, style_, FALSE, 0);
    // The last argument reaches Procedure with WM_NCCREATE. window_ is still null until this call
    // returns, so messages sent during the creation get the default handling.
    window_ = CreateWindowExW(0, kWindowClass, Wide(caption).c_str(), style_, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width_;
    // Top-down rows of 0xffRRGGBB, the bytes B G R A: the view's own layout.
    format.bmiHeader.biHeight = -height_;
    format.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so row y starts at y * width_, as Present and
    // ViewChecksum reckon.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The pixels belong to the bitmap and go with it. If it can't be made, viewPixels_ stays null
    // and Present does nothing.
    viewBitmap_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    viewPixels_ = static_cast<std::uint32_t*>(bits);
    viewDc_ = CreateCompatibleDC(nullptr);
    oldBitmap_ = SelectObject(viewDc_, viewBitmap_);
    // Opaque black, for a paint that comes before the first Present.
    if (viewPixels_ != nullptr) {
        std::fill_n(viewPixels_, static_cast<std::size_t>(width_) * height_, 0xff000000u);
    }
    fit_ = FitView(width_, height_, width_, height_);
    // An empty value counts as unset. The file is opened for appending, so several windows or runs
    // can add to it.
    if (const char* log = std::getenv("ZORVANTA_FRAME_LOG"); log != nullptr && *log != 0) {
        frameLog_ = std::fopen(log, "a");
    }
    Win32Backend::Instance().Opened(*this);
    SetIcons(Win32Backend::Instance().BigIcon(), Win32Backend::Instance().SmallIcon());
}

Win32Window::~Win32Window()
{
    Win32Backend::Instance().Closed(*this);
    // Cut off before the window is destroyed: the messages DestroyWindow sends then get the
    // default handling instead of reaching an object half gone.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    if (frameLog_ != nullptr) {
        std::fclose(frameLog_);
    }
    // A bitmap can't be deleted while it is selected into a device context, so the first one is
    // put back before both are freed.
    SelectObject(viewDc_, oldBitmap_);
    DeleteDC(viewDc_);
    DeleteObject(viewBitmap_);
}

void Win32Window::SetIcons(HICON big, HICON small)
{
    if (big != nullptr) {
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    }
    if (small != nullptr) {
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
}

void Win32Window::Show()
{
    // Only the first showing centres the window; later ones leave it where the person moved it. In
    // a work area of 1920 by 1040 a window of 646 by 509 goes to 637, 265.
    if (!placed_ && !fullScreen_) {
        // Centred on the screen's work area, the taskbar left clear.
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        RECT frame{};
        GetWindowRect(window_, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                     area.top + (area.bottom - area.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    placed_ = true;
    // SW_SHOW would leave a minimised window minimised.
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
    // Windows may refuse to bring the window in front, and then the focus is left alone. The 0
    // stands for an activation that is not minimised.
    if (GetForegroundWindow() == window_) {
        TakeFocus(0);
    }
    // Posted, not called, so the view is asked for from the message loop after Show has returned.
    PostMessageW(window_, kWholeViewMessage, 0, 0);
}

void Win32Window::Hide()
{
    ShowWindow(window_, SW_HIDE);
}

// Windows still counts a minimised window as visible, hence the second question.
bool Win32Window::Visible() const
{
    return IsWindowVisible(window_) != FALSE && IsIconic(window_) == FALSE;
}

// Takes the same way as the close mark: Receive asks events_.Closing and hides the window if it
// agrees. The window itself lives on until the destructor.
void Win32Window::Close()
{
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

void Win32Window::SetCaption(const std::string& caption)
{
    SetWindowTextW(window_, Wide(caption).c_str());
}

void Win32Window::SetCursorShown(bool shown)
{
    cursorShown_ = shown;
    // Windows asks for the cursor only when the mouse moves, so a resting one is changed here.
    // Over a native control the window found is the control, whose cursor is left alone.
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) == window_) {
        SetCursor(shown ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
    }
}

void Win32Window::SetFullScreen(bool fullScreen)
{
    if (fullScreen == fullScreen_) {
        return;
    }
    fullScreen_ = fullScreen;
    if (fullScreen) {
        // Saved while the window still has its caption, for the way back to the same place and
        // size.
        placement_.length = sizeof placement_;
        GetWindowPlacement(window_, &placement_);
        const RECT screen = ScreenOf(window_);
        // The new style replaces all the old bits, so WS_VISIBLE is carried over; without it a
        // shown window would count as hidden.
        const auto shown = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)) & WS_VISIBLE;
        style_ = WS_POPUP | WS_CLIPCHILDREN | shown;
        SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(style_));
        SetWindowPos(window_, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        fit_ = FitView(width_, height_, screen.right - screen.left, screen.bottom - screen.top);
    } else {
        const auto shown = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)) & WS_VISIBLE;
        style_ = kWindowStyle | shown;
        // The style comes back before the placement, whose rectangle includes the frame. The
        // SetWindowPos after it moves nothing: it only makes Windows reckon the frame anew, as a
        // changed style needs.
        SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(style_));
        SetWindowPlacement(window_, &placement_);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
        fit_ = FitView(width_, height_, width_, height_);
    }
    InvalidateRect(window_, nullptr, FALSE);
}

std::uint64_t ViewChecksum(HWND window, const std::uint32_t* pixels, int width, int height)
{
    std::vector<RECT> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT bounds{};
        if (IsWindowVisible(child) != FALSE && GetWindowRect(child, &bounds) != FALSE) {
            // From screen to client coordinates, the two corners as two points.
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
            controls.push_back(bounds);
        }
    }
    std::uint64_t sum = 14695981039346656037ull;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const POINT at{x, y};
            const bool covered = std::any_of(controls.begin(), controls.end(),
                                             [at](const RECT& r) { return PtInRect(&r, at); });
            // A covered pixel still adds its four zero bytes, so the pixels after it keep their
            // place in the sum while the control's own look has no say.
            const std::uint32_t pixel =
                covered ? 0u : pixels[static_cast<std::size_t>(y) * width + x];
            // Lowest byte first, the order in memory: 0xff102030 goes in as 30, 20, 10, ff.
            for (int shift = 0; shift < 32; shift += 8) {
                sum = (sum ^ ((pixel >> shift) & 0xffu)) * 1099511628211ull;
            }
        }
    }
    return sum;
}

void Win32Window::Present(const PixelBuffer& view, std::span<const Rect> changed)
{
    // A view of another size is ignored whole, because the copying below relies on equal rows.
    if (viewPixels_ == nullptr || view.Width() != width_ || view.Height() != height_) {
        return;
    }
    // While the window is hidden or minimised only the bitmap is brought up to date; a later Paint
    // shows it.
    HDC dc = Visible() ? GetDC(window_) : nullptr;
    for (const Rect& part : changed) {
        // Cut to the view, so the copy stays inside both buffers.
        const Rect shown = Intersection(part, view.Whole());
        if (shown.Empty()) {
            continue;
        }
        for (int y = shown.top; y < shown.bottom; ++y) {
            std::memcpy(viewPixels_ + static_cast<std::size_t>(y) * width_ + shown.left,
                        view.Row(y) + shown.left,
                        static_cast<std::size_t>(shown.Width()) * sizeof(Pixel));
        }
        if (dc != nullptr) {
            Draw(dc, shown);
        }
    }
    if (dc != nullptr) {
        ReleaseDC(window_, dc);
    }
    // One line for each accepted Present, even with nothing changed, and flushed at once so that a
    // reader of the file needn't wait for it to close.
    if (frameLog_ != nullptr) {
        wchar_t caption[256] = {};
        GetWindowTextW(window_, caption, 256);
        std::fprintf(
            frameLog_, "%s\t%016llx\n", Narrow(caption).c_str(),
            static_cast<unsigned long long>(ViewChecksum(window_, viewPixels_, width_, height_)));
        std::fflush(frameLog_);
    }
}

// The part is in view pixels. With a factor of 3 and the view shown from 96, a part from 10 and 5
// wide is drawn from 96 + 30 = 126, 15 wide.
void Win32Window::Draw(HDC dc, const Rect& part)
{
    if (fit_.factor == 1) {
        BitBlt(dc, fit_.shown.left + part.left, fit_.shown.top + part.top, part.Width(),
               part.Height(), viewDc_, part.left, part.top, SRCCOPY);
        return;
    }
    // Each view pixel a square of whole screen pixels: crisp, no smoothing.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, fit_.shown.left + part.left * fit_.factor,
               fit_.shown.top + part.top * fit_.factor, part.Width() * fit_.factor,
               part.Height() * fit_.factor, viewDc_, part.left, part.top, part.Width(),
               part.Height(), SRCCOPY);
}

void Win32Window::Paint()
{
    PAINTSTRUCT paint{};
    // BeginPaint also marks the window as painted; without it Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(window_, &paint);
    // Fills what the view leaves free, as nothing else erases it. With the view shown from 320, 60
    // to 1600, 1020 on 1920 by 1080, the upper and lower bands take the full width and the side
    // bands only rows 60 to 1020, so none overlap.
    if (fullScreen_) {
        RECT client{};
        GetClientRect(window_, &client);
        auto* black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        const RECT above{client.left, client.top, client.right, fit_.shown.top};
        const RECT below{client.left, fit_.shown.bottom, client.right, client.bottom};
        const RECT left{client.left, fit_.shown.top, fit_.shown.left, fit_.shown.bottom};
        const RECT right{fit_.shown.right, fit_.shown.top, client.right, fit_.shown.bottom};
        for (const RECT& band : {above, below, left, right}) {
            FillRect(dc, &band, black);
        }
    }
    Draw(dc, {0, 0, width_, height_});
    EndPaint(window_, &paint);
}

void Win32Window::TakeFocus(WPARAM activation)
{
    // Activated before it came in front (as Show does it), the window may be active with the
    // focus left in the window before it, or nowhere (its keys then come as system keys): an
    // active window that is not minimised takes the keys, or keeps them in its control.
    if (HIWORD(activation) != 0) {
        return;
    }
    // A focus already in one of the window's controls stays there; a null focus is no child, so it
    // is taken.
    if (HWND focus = GetFocus(); focus != window_ && IsChild(window_, focus) == FALSE) {
        SetFocus(window_);
    }
}

TPoint Win32Window::ViewPoint(int x, int y) const
{
    return {fit_.ViewX(x), fit_.ViewY(y)};
}

// Showing and minimising can each be reported by more than one message; events_ hears only of a
// real change.
void Win32Window::TellShown(bool shown)
{
    if (shown != shown_) {
        shown_ = shown;
        events_.Shown(shown);
    }
}

// Only the pointer is kept: the control must call Remove before it goes.
void Win32Window::Add(Win32Control& control)
{
    controls_.push_back(&control);
}

void Win32Window::Remove(Win32Control& control)
{
    std::erase(controls_, &control);
}

// Null when no registered control claims the window; the caller then uses the default handling.
Win32Control* Win32Window::ControlOf(HWND window) const
{
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [window](const Win32Control* c) { return c->Owns(window); });
    return found != controls_.end() ? *found : nullptr;
}
