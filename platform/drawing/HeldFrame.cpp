#include "platform/drawing/HeldFrame.h"

#include "platform/DrawingShortcuts.h"
#include "platform/drawing/TileClip.h"

#include <optional>
#include <utility>

bool HeldFrame::StartsAt(QSize size)
{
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

void HeldFrame::HoldPixel(int x, int y, QRgb colour, std::uint64_t number, DrawingTarget& target)
{
    target.HeldPixel(x, y, number);
    DrawingCall& call = calls_.emplace_back();
    call.kind = CallKind::Pixel;
    call.number = number;
    call.x1 = x;
    call.y1 = y;
    call.colour = colour;
    call.box = QRect(x, y, 1, 1);
}

void HeldFrame::HoldPicture(DrawingCall call, PictureLayer picture, DrawingTarget& target)
{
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
        for (const DrawingCall& call : calls_) {
            DrawAtOnce(call, PictureOf(call), target);
        }
    } else {
        // A surface without a clip: no tile differs, and nothing is drawn.
        if (surface->Clip() != nullptr) {
            for (const DrawingCall& call : calls_) {
                DrawAgain(call, PictureOf(call), target, *surface);
            }
        }
        target.RedrewHeld();
    }
    Drop();
}
