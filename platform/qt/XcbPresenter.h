#pragma once

#include "platform/qt/ViewScale.h"

#include <QImage>
#include <QRegion>
#include <QRgb>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct xcb_connection_t;
struct xcb_rectangle_t;

// Shows a view in an X window straight over the toolkit's own connection to the X server,
// through memory shared with the server: no backing store in between and no round trip for
// every frame. A frame writes and sends only its changed rectangles, each packed as an image of
// its own after the last one in the shared memory, which is a small ring of two halves (a large
// rectangle goes in strips). Leaving a half, the presenter asks the server for an answer, which
// says that the server has read every image put in that half; the half is written again only
// after that answer, which by then has mostly come: the server answers once in a frame or two
// rather than every frame, and this process (its toolkit's thread that reads the server's
// answers among them) wakes up for it that seldom. Only a frame that changes more than the
// ring holds waits for the server within the frame.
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

    // Shows rectangles of a window whose area has the given size: where the area shows the view
    // (magnified by the scale), the view's pixels, and black on the border around it. False
    // when this window cannot take the shared image (then nothing was sent).
    bool Show(std::uint32_t window, QSize areaSize, const QImage& view, const TViewScale& scale,
              std::span<const QRect> rects);

private:
    explicit XcbPresenter(xcb_connection_t* connection) : connection_(connection) {}

    bool Prepare(std::uint32_t window, QSize areaSize, int factor);
    // Shared memory for a ring whose halves hold this many bytes each.
    bool ShareMemory(std::size_t halfBytes);
    void ReleaseMemory();
    // The offset in the shared memory of room for an image of this many bytes, in the half being
    // filled, or in the other one once the server has read all that was put there.
    std::size_t Reserve(std::size_t bytes);
    void AskForAnswer(int half);
    void WaitForAnswer(int half);
    // Puts a part of the view where it shows in the window, its area there, through the ring.
    void Put(const QImage& view, const TViewScale& scale, const QRect& part, const QRect& area);
    // Fills the rectangles of the window in one colour, in one request.
    void Fill(QRgb colour, const std::vector<xcb_rectangle_t>& rects);

    xcb_connection_t* const connection_;
    std::uint32_t window_ = 0;
    std::uint8_t depth_ = 0;
    std::uint32_t context_ = 0;
    // The graphics context's colour for filling, a pixel of the screen.
    std::uint32_t foreground_ = 0;
    // The ring of images, in memory the server reads too.
    std::uint32_t segment_ = 0;
    uchar* memory_ = nullptr;
    std::size_t halfBytes_ = 0;
    // The half being filled, and where its next image goes.
    int half_ = 0;
    std::size_t next_ = 0;
    // For each half, the request whose answer says the server has read what was put there.
    struct Answer
    {
        bool awaited = false;
        unsigned int sequence = 0;
    };
    Answer answers_[2];
};
