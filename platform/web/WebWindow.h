#pragma once

#include "platform/Backend.h"

class WebBackend;

// A window of the page: a canvas in a frame with a caption and a close mark, centred.
class WebWindow final : public BackendWindow
{
public:
    WebWindow(WebBackend& backend, int width, int height, const std::string& caption,
              WindowEvents& events);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void Show() override;
    void Hide() override;
    bool Visible() const override { return visible_; }
    void Close() override;
    void SetCaption(const std::string& caption) override;
    void SetCursorShown(bool shown) override;
    void SetFullScreen(bool fullScreen) override;
    bool FullScreen() const override { return fullScreen_; }
    void Present(const PixelBuffer& view, std::span<const Rect> changed) override;

    int Id() const { return id_; }
    WindowEvents& Events() { return events_; }
    // The browser took full screen back (Esc, or a refused request).
    void LeftFullScreen() { fullScreen_ = false; }
    const PixelBuffer* PresentedView() const { return presented_; }

private:
    WebBackend& backend_;
    WindowEvents& events_;
    int id_;
    bool visible_ = false;
    bool fullScreen_ = false;
    const PixelBuffer* presented_ = nullptr;
};
