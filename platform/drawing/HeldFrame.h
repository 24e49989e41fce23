#pragma once

#include "platform/drawing/DrawingCall.h"
#include "platform/drawing/DrawingTarget.h"
#include "platform/drawing/PictureLayers.h"

#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <vector>

// A frame that a bitmap holds until it is read: a fill of the whole of it and the calls after
// it. The game clears its frame and draws it whole every tick, though most of it is as it was;
// drawn when read, the frame is drawn only in the tiles where its calls differ from those of the
// frame the pixels hold.
class HeldFrame
{
public:
    // Whether a fill of the whole of an image of this size starts a frame to hold; counts down
    // the frames still to be drawn at once.
    bool StartsAt(QSize size);
    bool Holding() const { return holding_; }
    // A frame starts with a fill in this colour; a frame held and never read is hidden under it.
    void Start(QRgb colour, DrawingTarget& target);
    // A frame held and never read is hidden under a fill that is drawn at once.
    void Drop();

    // Holds a call that would write within the area.
    void Hold(DrawingCall call, const QRect& area, DrawingTarget& target);
    void Hold(DrawingCall call, const QRegion& area, DrawingTarget& target);
    void HoldPicture(DrawingCall call, PictureLayer picture, DrawingTarget& target);
    // Holds the call that writes the one pixel (x, y), within the image, in `colour`.
    void HoldPixel(int x, int y, QRgb colour, DrawingTarget& target);

    // Draws the frame held, if any, and holds none.
    void Draw(DrawingTarget& target);

private:
    const PictureLayer* PictureOf(const DrawingCall& call) const
    {
        return call.kind == CallKind::Picture ? &pictures_[call.heldPicture] : nullptr;
    }
    // Draws the calls and the dots in the order they were held, each by `drawCall` or `drawDot`.
    template <typename DrawCall, typename DrawDot>
    void InOrder(DrawCall drawCall, DrawDot drawDot) const;

    // After a frame that had to be drawn whole (most of it changed: a crowded arena), the next
    // few are drawn at once, without the cost of holding them.
    static constexpr int kFramesAtOnceAfterWhole = 7;
    int framesAtOnce_ = 0;
    bool holding_ = false;
    std::vector<DrawingCall> calls_;
    // Single pixels, held apart from the calls in a form a few times smaller: the stars and the
    // explosions' scatter are most of a frame's calls. Each comes before the call at its place.
    struct Dot
    {
        int x;
        int y;
        QRgb colour;
        std::uint32_t place;
    };
    std::vector<Dot> dots_;
    // The pictures of the calls that draw one.
    std::vector<PictureLayer> pictures_;
};
