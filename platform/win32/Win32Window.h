#pragma once

#include "platform/Backend.h"
#include "platform/win32/ViewFit.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// The checksum the frame log gives a view's pixels: FNV-1a over their bytes, row after row,
// the pixels under the window's visible child windows (the native controls) counted as 0.
std::uint64_t ViewChecksum(HWND window, const std::uint32_t* pixels, int width, int height);

// A native control over a window's view, told of what its window hears about it.
class Win32Control
{
public:
    virtual bool Owns(HWND window) const = 0;
    // WM_COMMAND's notification code from the control.
    virtual void Command(WORD code) = 0;
    // The brush behind the control's text, for WM_CTLCOLOR*; null for the default.
    virtual HBRUSH Color(HDC dc) = 0;

protected:
    ~Win32Control() = default;
};

// A top-level window of fixed client size showing a DIB section of the view's pixels: Present
// copies the changed rectangles in and draws them at once; WM_PAINT draws the whole from it.
class Win32Window final : public BackendWindow
{
public:
    Win32Window(int clientWidth, int clientHeight, const std::string& caption,
                WindowEvents& events);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void Close() override;
    void SetCaption(const std::string& caption) override;
    void SetCursorShown(bool shown) override;
    void SetFullScreen(bool fullScreen) override;
    bool FullScreen() const override { return fullScreen_; }
    void Present(const PixelBuffer& view, std::span<const Rect> changed) override;

    HWND Handle() const { return window_; }
    void Add(Win32Control& control);
    void Remove(Win32Control& control);
    void SetIcons(HICON big, HICON small);

private:
    // Asks the window, from its own queue, for the whole view again.
    static constexpr UINT kWholeViewMessage = WM_APP + 10;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void Draw(HDC dc, const Rect& part);
    TPoint ViewPoint(int x, int y) const;
    void TellShown(bool shown);
    void TakeFocus(WPARAM activation);
    Win32Control* ControlOf(HWND window) const;

    WindowEvents& events_;
    int width_;
    int height_;
    HWND window_ = nullptr;
    HDC viewDc_ = nullptr;
    HBITMAP viewBitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    std::uint32_t* viewPixels_ = nullptr;
    std::vector<Win32Control*> controls_;
    DWORD style_;
    WINDOWPLACEMENT placement_{};
    ViewFit fit_;
    int wheelTurns_ = 0;
    bool placed_ = false;
    bool shown_ = false;
    bool cursorShown_ = true;
    bool fullScreen_ = false;
    char16_t highSurrogate_ = 0;
    // With ZORVANTA_FRAME_LOG naming a file, each Present adds the caption and the checksum of
    // the whole view the window then shows, for the tests to find what the X server shows
    // among the frames the program made.
    std::FILE* frameLog_ = nullptr;
};
