#include "platform/qt/XcbPresenter.h"

#include "platform/qt/CommonRect.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// Whether the server lays out pixels of this depth as the view does: 32 bits each, blue in
// the lowest byte, in this machine's byte order.
bool SamePixels(const xcb_setup_t* setup, std::uint8_t depth)
{
    const bool littleEndianHost = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    const bool serverLittleEndian = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    if (littleEndianHost != serverLittleEndian) {
        return false;
    }
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
         xcb_format_next(&format)) {
        if (format.data->depth == depth) {
            return format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
        }
    }
    return false;
}

bool SameColours(const xcb_visualtype_t& visual)
{
    return visual._class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.red_mask == 0xff0000 &&
           visual.green_mask == 0x00ff00 && visual.blue_mask == 0x0000ff;
}

// The visual's description among the server's screens, with its depth.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id, std::uint8_t& depth)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem != 0; xcb_screen_next(&screen)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem != 0;
             xcb_depth_next(&depths)) {
            for (auto visual = xcb_depth_visuals_iterator(depths.data); visual.rem != 0;
                 xcb_visualtype_next(&visual)) {
                if (visual.data->visual_id == id) {
                    depth = depths.data->depth;
                    return visual.data;
                }
            }
        }
    }
    return nullptr;
}

// Whether windows made with a screen's own visual take the view's pixels as they are.
bool ScreensTakeViewPixels(const xcb_setup_t* setup)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem != 0; xcb_screen_next(&screen)) {
        std::uint8_t depth = 0;
        const xcb_visualtype_t* visual = FindVisual(setup, screen.data->root_visual, depth);
        if (visual == nullptr || !SameColours(*visual) || !SamePixels(setup, depth)) {
            return false;
        }
    }
    return true;
}

// A half of the ring: a frame or two of a few changed rectangles each, small enough that the
// ring stays in the processor's cache from one lap to the next. Writing the images into a ring
// of twice the window's area cost 145 us a frame of a flying ship, into this one 50 (the
// writes went to memory untouched for a dozen frames, and waited for it).
constexpr std::size_t kLeastHalfBytes = std::size_t{256} << 10;

bool Within(const QRect& inner, const QRect& outer)
{
    return inner.left() >= outer.left() && inner.top() >= outer.top() &&
           inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

xcb_rectangle_t XcbRectangle(const QRect& rect)
{
    return {static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
            static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())};
}

} // namespace

std::unique_ptr<XcbPresenter> XcbPresenter::ForThisDisplay()
{
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return nullptr;
    }
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (shm == nullptr || shm->present == 0 || !ScreensTakeViewPixels(xcb_get_setup(connection))) {
        return nullptr;
    }
    std::unique_ptr<XcbPresenter> presenter(new XcbPresenter(connection));
    // A server that cannot reach this process's memory (another machine, another namespace)
    // says so when the memory is attached: a page of it is tried; the ring comes with the first
    // frame shown.
    if (!presenter->ShareMemory(4096)) {
        return nullptr;
    }
    return presenter;
}

XcbPresenter::~XcbPresenter()
{
    ReleaseMemory();
    if (context_ != 0) {
        xcb_free_gc(connection_, context_);
    }
    xcb_flush(connection_);
}

bool XcbPresenter::ShareMemory(std::size_t halfBytes)
{
    const int id = shmget(IPC_PRIVATE, 2 * halfBytes, IPC_CREAT | 0600);
    if (id < 0) {
        return false;
    }
    void* const memory = shmat(id, nullptr, 0);
    // shmat says it failed with the address -1.
    if (reinterpret_cast<std::intptr_t>(memory) == -1) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const std::uint32_t segment = xcb_generate_id(connection_);
    const auto error = Owned(xcb_request_check(
        connection_, xcb_shm_attach_checked(connection_, segment, static_cast<std::uint32_t>(id),
                                            /*read_only=*/1)));
    // Once both sides have it, the segment goes when the last of them lets it go.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        shmdt(memory);
        return false;
    }
    segment_ = segment;
    memory_ = static_cast<uchar*>(memory);
    halfBytes_ = halfBytes;
    half_ = 0;
    next_ = 0;
    return true;
}

void XcbPresenter::ReleaseMemory()
{
    if (segment_ == 0) {
        return;
    }
    // The server reads its own mapping of the memory, and lets go of it after every request
    // sent before: no answer is needed any more.
    for (Answer& answer : answers_) {
        if (answer.awaited) {
            xcb_discard_reply(connection_, answer.sequence);
            answer.awaited = false;
        }
    }
    xcb_shm_detach(connection_, segment_);
    shmdt(memory_);
    memory_ = nullptr;
    segment_ = 0;
    halfBytes_ = 0;
}

void XcbPresenter::AskForAnswer(int half)
{
    answers_[half].sequence = xcb_get_input_focus(connection_).sequence;
    answers_[half].awaited = true;
}

void XcbPresenter::WaitForAnswer(int half)
{
    Answer& answer = answers_[half];
    if (!answer.awaited) {
        return;
    }
    answer.awaited = false;
    const xcb_get_input_focus_cookie_t cookie{answer.sequence};
    std::free(xcb_get_input_focus_reply(connection_, cookie, nullptr));
}

std::size_t XcbPresenter::Reserve(std::size_t bytes)
{
    const std::size_t halfEnd = static_cast<std::size_t>(half_ + 1) * halfBytes_;
    if (next_ + bytes > halfEnd) {
        AskForAnswer(half_);
        half_ = 1 - half_;
        next_ = static_cast<std::size_t>(half_) * halfBytes_;
        WaitForAnswer(half_);
    }
    const std::size_t offset = next_;
    // Each image starts on a cache line of its own.
    next_ += (bytes + 63) & ~std::size_t{63};
    return offset;
}

bool XcbPresenter::Prepare(std::uint32_t window, QSize areaSize, int factor)
{
    if (window != window_) {
        if (context_ != 0) {
            xcb_free_gc(connection_, context_);
            context_ = 0;
        }
        window_ = 0;
        const auto attributes = Owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (!attributes) {
            return false;
        }
        std::uint8_t depth = 0;
        const xcb_setup_t* const setup = xcb_get_setup(connection_);
        const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual, depth);
        if (visual == nullptr || !SameColours(*visual) || !SamePixels(setup, depth)) {
            return false;
        }
        context_ = xcb_generate_id(connection_);
        // Black, the border's colour, to begin with; putting an image makes no exposure events
        // to ask for.
        const std::uint32_t values[] = {0, 0};
        xcb_create_gc(connection_, context_, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                      values);
        window_ = window;
        depth_ = depth;
        foreground_ = 0;
    }
    // A half holds a magnified row of the view at least, so that any image goes in strips.
    const std::size_t halfBytes =
        std::max(kLeastHalfBytes, static_cast<std::size_t>(areaSize.width()) * 4 * factor);
    if (halfBytes != halfBytes_) {
        ReleaseMemory();
        if (!ShareMemory(halfBytes)) {
            return false;
        }
    }
    return true;
}

void XcbPresenter::Put(const QImage& view, const TViewScale& scale, const QRect& part,
                       const QRect& area)
{
    if (area.isEmpty()) {
        return;
    }
    const std::size_t offset = Reserve(static_cast<std::size_t>(area.width()) * area.height() * 4);
    // The part packed: the window's pixels of its area alone, row after row.
    const TViewScale packedScale{scale.Factor, scale.Origin - area.topLeft()};
    packedScale.Show(view, part, memory_ + offset, qsizetype{area.width()} * 4, area.size());
    xcb_shm_put_image(
        connection_, window_, context_, static_cast<std::uint16_t>(area.width()),
        static_cast<std::uint16_t>(area.height()), 0, 0, static_cast<std::uint16_t>(area.width()),
        static_cast<std::uint16_t>(area.height()), static_cast<std::int16_t>(area.x()),
        static_cast<std::int16_t>(area.y()), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, /*send_event=*/0,
        segment_, static_cast<std::uint32_t>(offset));
}

void XcbPresenter::Fill(QRgb colour, const std::vector<xcb_rectangle_t>& rects)
{
    if (rects.empty()) {
        return;
    }
    // The screen takes the view's pixels as they are (ScreensTakeViewPixels).
    const std::uint32_t pixel = colour & 0xFFFFFFu;
    if (pixel != foreground_) {
        xcb_change_gc(connection_, context_, XCB_GC_FOREGROUND, &pixel);
        foreground_ = pixel;
    }
    xcb_poly_fill_rectangle(connection_, window_, context_,
                            static_cast<std::uint32_t>(rects.size()), rects.data());
}

bool XcbPresenter::Show(std::uint32_t window, QSize areaSize, const QImage& view,
                        const TViewScale& scale, std::span<const QRect> rects)
{
    if (areaSize.isEmpty()) {
        return true;
    }
    if (!Prepare(window, areaSize, scale.Factor)) {
        return false;
    }
    const QRect bounds(QPoint(), areaSize);
    const QRect viewArea = scale.ToArea(view.rect());
    std::vector<xcb_rectangle_t> border;
    for (const QRect& asked : rects) {
        const QRect rect = CommonRect(asked, bounds);
        if (rect.isEmpty()) {
            continue;
        }
        if (!Within(rect, viewArea)) {
            for (const QRect& edge : QRegion(rect).subtracted(viewArea)) {
                border.push_back(XcbRectangle(edge));
            }
        }
        const QRect image = scale.ViewUnder(rect, view.size());
        if (image.isEmpty()) {
            continue;
        }
        // In strips of the view's rows that each fit in a half of the ring.
        const QRect whole = CommonRect(scale.ToArea(image), bounds);
        const std::size_t rowBytes = static_cast<std::size_t>(whole.width()) * 4 * scale.Factor;
        const int stripRows = static_cast<int>(std::max<std::size_t>(1, halfBytes_ / rowBytes));
        for (int top = image.top(); top <= image.bottom(); top += stripRows) {
            const QRect strip(image.left(), top, image.width(),
                              std::min(stripRows, image.bottom() - top + 1));
            Put(view, scale, strip, CommonRect(scale.ToArea(strip), bounds));
        }
    }
    Fill(qRgb(0, 0, 0), border);
    xcb_flush(connection_);
    return true;
}
