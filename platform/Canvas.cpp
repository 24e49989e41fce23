/*
 * Turns drawing calls into requests that wait in a queue and paints them into the target buffer
 * when somebody needs the pixels. A shape, text or picture call copies the settings of the moment
 * into a request and adds it; reading, taking changes, rewriting or a full queue settles the queue
 * in order. A waiting picture request points at another canvas's pixels, so the two canvases are
 * linked as reader and source, and a source makes its readers paint before its own pixels change.
 */
#include "platform/Canvas.h"

#include "platform/DrawingShortcuts.h"
#include "platform/Graphic.h"
#include "platform/drawing/ChangeRecord.h"
#include "platform/drawing/DrawingRequest.h"
#include "platform/drawing/PixelColor.h"
#include "platform/drawing/TextCache.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// A number no canvas had before: a canvas's name, and the name of its pixels as they stand.
std::uint64_t FreshNumber()
{
    static std::uint64_t last = 0;
    return ++last;
}

std::uint64_t KeyOf(std::initializer_list<std::int64_t> parts)
{
    // The parts are mixed in order, the kind first, so that a rectangle and an ellipse with the
    // same corners start from different parts.
    std::uint64_t key = 0;
    for (const std::int64_t part : parts) {
        key = MixKey(key, static_cast<std::uint64_t>(part));
    }
    return key;
}

std::int64_t Part(DrawingRequest::Kind kind)
{
    return static_cast<std::int64_t>(kind);
}

// Past this many calls waiting, a canvas that nobody reads (a window hidden, drawn on in bits)
// carries them out, so that they cannot pile up without bound.
constexpr std::size_t kMostWaiting = 1 << 16;

} // namespace

struct TCanvas::Impl
{
    explicit Impl(PixelBuffer* pixels) : target(pixels) {}
    ~Impl()
    {
        // Readers hold pointers into these pixels, so they paint first; the target must therefore
        // outlive the canvas, as in TBitmap, which declares its pixels before it. Leaving the
        // sources then removes this address from their lists. Calls still waiting here are dropped
        // unpainted.
        SettleReaders();
        LeaveSources();
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    PixelBuffer* target;
    const std::uint64_t id = FreshNumber();
    // Changes whenever the pixels do.
    std::uint64_t content = FreshNumber();
    std::vector<DrawingRequest> waiting;
    ChangeRecord record;
    // The canvases with calls waiting that read these pixels, and those whose pixels the calls
    // waiting here read: before these pixels change, their readers carry out their calls.
    std::vector<Impl*> readers;
    std::vector<Impl*> sources;
    int penX = 0;
    int penY = 0;

    Rect Whole() const { return target->Whole(); }

    void Add(DrawingRequest request)
    {
        // Whatever waits is covered: the frame begins here.
        if (CoversWhole(request, Whole())) {
            // The sources of the dropped calls stay listed until the next Settle, which at worst
            // makes this canvas paint earlier than it had to.
            waiting.clear();
        }
        waiting.push_back(std::move(request));
        if (waiting.size() >= kMostWaiting) {
            Settle();
        }
    }

    void Read(Impl& source)
    {
        // One link serves however many calls read the same source: a picture drawn 200 times in a
        // frame stands once in each list.
        if (std::find(sources.begin(), sources.end(), &source) == sources.end()) {
            sources.push_back(&source);
            source.readers.push_back(this);
        }
    }

    // Carries out every call waiting.
    void Settle()
    {
        if (waiting.empty()) {
            return;
        }
        // Must come before any painting: the readers' requests were queued against the pixels as
        // they are now.
        SettleReaders();
        content = FreshNumber();
        const Rect whole = Whole();
        record.Fit(whole.Width(), whole.Height());
        // When the first call covers everything, the plan limits each call to the boxes that need
        // painting. Otherwise the old pixels still show through, so each call is painted in full
        // and recorded one by one.
        if (DrawingShortcuts() && CoversWhole(waiting.front(), whole)) {
            const ChangeRecord::FramePlan plan = record.PlanFrame(waiting);
            for (const Rect& box : plan.firstBoxes) {
                Paint(waiting.front(), *target, box);
            }
            for (const DrawingRequest& request : std::span(waiting).subspan(1)) {
                plan.ForEachBoxIn(Bounds(request, whole),
                                  [&](const Rect& box) { Paint(request, *target, box); });
            }
        } else {
            for (const DrawingRequest& request : waiting) {
                Paint(request, *target, whole);
                record.Drew(request);
            }
            if (!DrawingShortcuts()) {
                record.ChangedWhole();
            }
        }
        waiting.clear();
        LeaveSources();
    }

    // Before the pixels change: whoever waits to read them reads them now.
    void SettleReaders()
    {
        // The list is emptied before the loop because each reader, on settling, erases itself from
        // this canvas's readers, which would otherwise change the list being walked.
        for (Impl* reader : std::exchange(readers, {})) {
            reader->Settle();
        }
    }

    void LeaveSources()
    {
        for (Impl* source : std::exchange(sources, {})) {
            std::erase(source->readers, this);
        }
    }

    DrawingRequest Shape(DrawingRequest::Kind kind, int x1, int y1, int x2, int y2, const TPen& pen,
                         const TBrush& brush) const
    {
        DrawingRequest request;
        request.kind = kind;
        request.x1 = x1;
        request.y1 = y1;
        request.x2 = x2;
        request.y2 = y2;
        // Colours and widths are copied now, so changing the pen or brush later leaves the waiting
        // calls as they were.
        request.pen = ToPixel(pen.Color);
        request.penWidth = pen.Width;
        request.brush = ToPixel(brush.Color);
        request.brushClear = brush.Style == bsClear;
        request.key =
            KeyOf({Part(kind), x1, y1, x2, y2, request.pen, pen.Width, request.brush, brush.Style});
        return request;
    }

    // Draws a picture as it stands now.
    void DrawPicture(int x, int y, Impl& source, bool transparent)
    {
        // Brings the source up to date, since the request will point at its buffer and not at a
        // copy.
        source.Settle();
        const PixelBuffer& picture = *source.target;
        if (picture.Empty()) {
            return;
        }
        DrawingRequest request;
        request.kind = DrawingRequest::Kind::Picture;
        request.x1 = x;
        request.y1 = y;
        request.picture = &picture;
        request.transparent = transparent;
        if (transparent) {
            // The picture's bottom-left pixel is its see-through colour.
            request.transparentPixel = picture.At(0, picture.Height() - 1) & 0x00FFFFFFu;
        }
        // The content number changes whenever the source is repainted, so the same picture at the
        // same place gets a new key once its pixels differ. It also settles the see-through
        // colour, which needs no part of its own.
        request.key = KeyOf({Part(request.kind), static_cast<std::int64_t>(source.id),
                             static_cast<std::int64_t>(source.content), x, y, transparent});
        if (&source == this) {
            // Drawn over itself: from a copy, at once.
            Settle();
            // The copy lasts only to the end of this block, so this request cannot wait in the
            // queue like the others.
            const PixelBuffer copy = picture;
            request.picture = &copy;
            content = FreshNumber();
            SettleReaders();
            Paint(request, *target, Whole());
            record.Drew(request);
            return;
        }
        if (Bounds(request, Whole()).Empty()) {
            return;
        }
        // The link comes before Add, because Add may settle at once and drop the links; made
        // afterwards, it would remain with no call waiting behind it.
        Read(source);
        Add(std::move(request));
    }

    // A picture of this canvas's size drawn over all of it, whose own calls wait as a frame:
    // they become this canvas's frame, carried out here with no copy between.
    bool TakeFrameOf(Impl& source)
    {
        if (!DrawingShortcuts() || &source == this || source.waiting.empty() ||
            source.target->Width() != target->Width() ||
            source.target->Height() != target->Height() ||
            !CoversWhole(source.waiting.front(), source.Whole())) {
            return false;
        }
        // Copied, not moved, as the source must still paint its own pixels when they are read. An
        // 800 x 600 bitmap with a fill and 40 more calls waiting hands all 41 to a canvas of that
        // size.
        waiting = source.waiting;
        // The copied calls read the pixels of the source's sources, so this canvas must be linked
        // to those itself.
        for (Impl* picture : source.sources) {
            Read(*picture);
        }
        return true;
    }
};

TCanvas::TCanvas(PixelBuffer* target) : impl_(std::make_unique<Impl>(target)) {}

TCanvas::~TCanvas() = default;

int TCanvas::Width() const
{
    return impl_->target->Width();
}

int TCanvas::Height() const
{
    return impl_->target->Height();
}

void TCanvas::FillRect(const TRect& rect)
{
    DrawingRequest request;
    request.kind = DrawingRequest::Kind::Fill;
    request.x1 = rect.Left;
    request.y1 = rect.Top;
    request.x2 = rect.Right;
    request.y2 = rect.Bottom;
    // A fill carries its brush colour in the request's pen field.
    request.pen = ToPixel(Brush.Color);
    if (Bounds(request, impl_->Whole()).Empty()) {
        return;
    }
    request.key =
        KeyOf({Part(request.kind), rect.Left, rect.Top, rect.Right, rect.Bottom, request.pen});
    impl_->Add(std::move(request));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    impl_->Add(impl_->Shape(DrawingRequest::Kind::Rectangle, x1, y1, x2, y2, Pen, Brush));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    impl_->Add(impl_->Shape(DrawingRequest::Kind::Ellipse, x1, y1, x2, y2, Pen, Brush));
}

TCanvas::PixelRef& TCanvas::PixelRef::operator=(TColor color)
{
    Impl& impl = *canvas_.impl_;
    if (!impl.Whole().Contains(x_, y_)) {
        return *this;
    }
    DrawingRequest request;
    request.kind = DrawingRequest::Kind::Pixel;
    request.x1 = x_;
    request.y1 = y_;
    request.pen = ToPixel(color);
    request.key = KeyOf({Part(request.kind), x_, y_, request.pen});
    impl.Add(std::move(request));
    return *this;
}

TCanvas::PixelRef::operator TColor() const
{
    // The cast picks the const overload, which reads the colour. The other one returns a PixelRef,
    // whose conversion would call this operator again without end.
    return static_cast<const TCanvas&>(canvas_).Pixels(x_, y_);
}

TColor TCanvas::Pixels(int x, int y) const
{
    // Buffer settles the whole queue, so a loop that writes and reads pixels by turns paints at
    // every read.
    const PixelBuffer& pixels = Buffer();
    if (!pixels.Whole().Contains(x, y)) {
        return clBlack;
    }
    return FromPixel(pixels.At(x, y));
}

void TCanvas::MoveTo(int x, int y)
{
    impl_->penX = x;
    impl_->penY = y;
}

void TCanvas::LineTo(int x, int y)
{
    Impl& impl = *impl_;
    DrawingRequest request;
    request.kind = DrawingRequest::Kind::Line;
    request.x1 = impl.penX;
    request.y1 = impl.penY;
    request.x2 = x;
    request.y2 = y;
    request.pen = ToPixel(Pen.Color);
    request.penWidth = Pen.Width;
    request.key = KeyOf({Part(request.kind), impl.penX, impl.penY, x, y, request.pen, Pen.Width});
    // The pen moves even when the line falls outside and is not queued, so the next line still
    // starts from the right point.
    impl.penX = x;
    impl.penY = y;
    if (!Bounds(request, impl.Whole()).Empty()) {
        impl.Add(std::move(request));
    }
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    DrawingRequest request;
    request.kind = DrawingRequest::Kind::Text;
    // Rendered before the bounds are tested, because the area covered depends on the size of the
    // text.
    request.text = RenderedText(text, FontPixelSize(Font.Size));
    request.pen = ToPixel(Font.Color);
    request.brush = ToPixel(Brush.Color);
    request.brushClear = Brush.Style == bsClear;
    request.x1 = x;
    request.y1 = y;
    if (Bounds(request, impl_->Whole()).Empty()) {
        return;
    }
    request.key =
        KeyOf({Part(request.kind), x, y, static_cast<std::int64_t>(std::hash<std::string>{}(text)),
               Font.Size, request.pen, Brush.Style, request.brush});
    impl_->Add(std::move(request));
}

int TCanvas::TextWidth(const std::string& text) const
{
    return RenderedText(text, FontPixelSize(Font.Size))->width;
}

int TCanvas::TextHeight(const std::string& text) const
{
    return RenderedText(text, FontPixelSize(Font.Size))->height;
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    Impl& source = *graphic.pixels_.impl_;
    // Tried first, since DrawPicture settles the source and would leave no waiting frame to take.
    // Only an opaque picture at the origin can replace all that waits here.
    if (x == 0 && y == 0 && !graphic.Transparent && impl_->TakeFrameOf(source)) {
        return;
    }
    impl_->DrawPicture(x, y, source, graphic.Transparent);
}

const PixelBuffer& TCanvas::Buffer() const
{
    // Calls made after this wait again, so a reference kept by the caller shows them only after
    // another settling.
    impl_->Settle();
    return *impl_->target;
}

std::vector<Rect> TCanvas::TakeChanges()
{
    Impl& impl = *impl_;
    impl.Settle();
    // Settle returns early when nothing waits, so the record is fitted to the current size here as
    // well.
    impl.record.Fit(impl.target->Width(), impl.target->Height());
    std::vector<Rect> changes = impl.record.TakeChanges();
    if (!DrawingShortcuts() && !impl.target->Empty()) {
        return {impl.target->Whole()};
    }
    return changes;
}

PixelBuffer& TCanvas::Rewrite()
{
    Impl& impl = *impl_;
    impl.Settle();
    // Needed even after Settle, which skips the readers when nothing waits here; they would
    // otherwise paint from the replaced pixels.
    impl.SettleReaders();
    impl.content = FreshNumber();
    impl.record.ChangedWhole();
    return *impl.target;
}
