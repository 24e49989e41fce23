/*
 * Records a frame as lists of calls, dots and pictures, telling the target each one's area and
 * number as it comes. Start empties the lists and opens a frame, the Hold methods append to them,
 * and Draw replays them in order: onto the surface the target gives back, or straight onto the
 * target when it gives none.
 */
#include "platform/drawing/HeldFrame.h"

#include "platform/DrawingShortcuts.h"
#include "platform/drawing/TileClip.h"

#include <optional>
#include <utility>

bool HeldFrame::StartsAt(QSize size)
{
    // Each refused fill uses up one of the count: after Draw sets 7, seven fills are refused and
    // the eighth may be held.
    if (framesAtOnce_ > 0) {
        --framesAtOnce_;
        return false;
    }
    return DrawingShortcuts() && TileClip::Fits(size);
}

void HeldFrame::Start(QRgb colour, DrawingTarget& target)
{
    Drop();
    holding_ = true;
    target.HoldFrame(colour);
}

void HeldFrame::Drop()
{
    holding_ = false;
    calls_.clear();
    dots_.clear();
    pictures_.clear();
}

void HeldFrame::Hold(DrawingCall call, const QRect& area, DrawingTarget& target)
{
    target.Held(area, call.number);
    call.box = area;
    calls_.push_back(std::move(call));
}

void HeldFrame::Hold(DrawingCall call, const QRegion& area, DrawingTarget& target)
{
    target.Held(area, call.number);
    call.box = area.boundingRect();
    calls_.push_back(std::move(call));
}

void HeldFrame::HoldPixel(int x, int y, QRgb colour, DrawingTarget& target)
{
    target.HeldPixel(x, y, PixelNumber(x, y, colour));
    // With two calls held, place is 2: the dot is drawn after calls_[1] and before a third call.
    dots_.push_back({x, y, colour, static_cast<std::uint32_t>(calls_.size())});
}

template <typename DrawCall, typename DrawDot>
void HeldFrame::InOrder(DrawCall drawCall, DrawDot drawDot) const
{
    // Places never fall within a frame, since calls_ only grows, so one pass over the dots is
    // enough.
    auto nextDot = dots_.begin();
    for (std::size_t place = 0; place < calls_.size(); ++place) {
        for (; nextDot != dots_.end() && nextDot->place == place; ++nextDot) {
            drawDot(*nextDot);
        }
        drawCall(calls_[place]);
    }
    for (; nextDot != dots_.end(); ++nextDot) {
        drawDot(*nextDot);
    }
}

void HeldFrame::HoldPicture(DrawingCall call, PictureLayer picture, DrawingTarget& target)
{
    // The index is taken before the push, and the area before the picture is moved away.
    call.heldPicture = pictures_.size();
    const QRect area = picture.area;
    pictures_.push_back(std::move(picture));
    Hold(std::move(call), area, target);
}

void HeldFrame::Draw(DrawingTarget& target)
{
    if (!holding_) {
        return;
    }
    holding_ = false;
    std::optional<PixelSurface> surface = target.RedrawHeld();
    if (!surface) {
        framesAtOnce_ = kFramesAtOnceAfterWhole;
        InOrder([&](const DrawingCall& call) { DrawAtOnce(call, PictureOf(call), target); },
                [&](const Dot& dot) {
                    DrawAtOnce(PixelCall(dot.x, dot.y, dot.colour), nullptr, target);
                });
    } else {
        // A surface without a clip: no tile differs, and nothing is drawn.
        if (surface->Clip() != nullptr) {
            InOrder([&](const DrawingCall& call) { DrawAgain(call, PictureOf(call), *surface); },
                    [&](const Dot& dot) { surface->WritePixel(dot.x, dot.y, dot.colour); });
        }
        target.RedrewHeld();
    }
    Drop();
}
