#pragma once

#include "platform/qt/ViewScale.h"

#include <QImage>
#include <QRegion>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;
struct xcb_rectangle_t;

// Shows a view in an X window straight over the toolkit's own connection to the X server,
// through an image in memory shared with the server: no backing store in between and no
// round trip for every frame. A frame writes and sends only its changed rectangles; the
// server's answer to a request sent after them tells the next frame that the server has read
// the shared image, so the frame after that waits only if the server is still behind.
class XcbPresenter
{
public:
    // A presenter for the X server the toolkit is connected to, when it shares memory with this
    // process and its screen takes 32-bit pixels as the view holds them; null otherwise (another
    // platform, a remote display, an unusual screen), and windows are then painted the
    // toolkit's way.
    static std::unique_ptr<XcbPresenter> ForThisDisplay();
    ~XcbPresenter();
    XcbPresenter(const XcbPresenter&) = delete;
    XcbPresenter& operator=(const XcbPresenter&) = delete;

    // Shows a region of a window whose area has the given size: where the area shows the view
    // (magnified by the scale), the view's pixels, and black on the border around it. False
    // when this window cannot take the shared image (then nothing was sent).
    bool Show(std::uint32_t window, QSize areaSize, const QImage& view, const TViewScale& scale,
              const QRegion& region);

private:
    explicit XcbPresenter(xcb_connection_t* connection) : connection_(connection) {}

    bool Prepare(std::uint32_t window, QSize areaSize);
    bool ShareImage(QSize size);
    void ReleaseImage();
    void WaitUntilRead();
    // Fills the rectangles of the window in one colour, in one request.
    void Fill(QRgb colour, const std::vector<xcb_rectangle_t>& rects);

    xcb_connection_t* const connection_;
    std::uint32_t window_ = 0;
    std::uint8_t depth_ = 0;
    std::uint32_t context_ = 0;
    // The graphics context's colour for filling, a pixel of the screen.
    std::uint32_t foreground_ = 0;
    // The window's area as last shown, in memory the server reads too.
    std::uint32_t segment_ = 0;
    void* memory_ = nullptr;
    QImage shared_;
    // The request whose answer says the server has read what was sent before it.
    bool answerAwaited_ = false;
    unsigned int answerSequence_ = 0;
};
