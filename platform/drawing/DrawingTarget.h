#pragma once

#include "platform/drawing/ChangeLog.h"
#include "platform/drawing/PixelSurface.h"
#include "platform/drawing/TileRecipes.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The image a canvas draws on, owned by someone else (a bitmap or a window), which may replace
// or resize it at any time: the canvas's way to its pixels, and the record of what it changed
// for whoever shows or copies them.
class DrawingTarget
{
public:
    explicit DrawingTarget(QImage* image);

    QImage& Image() const { return *image_; }
    QRect Rect() const { return lent_ ? QRect(QPoint(), lentSize_) : image_->rect(); }
    // A number for this canvas alone, to tell its pictures from any other's.
    std::uint64_t Id() const { return id_; }

    // Notices a change that the image's owner made another way: true when there was one, which
    // counts as a change of the whole image. Inline: every pixel written looks first.
    bool Sync()
    {
        const qint64 key = image_->cacheKey();
        return key != knownKey_ && ChangedElsewhere(key);
    }
    // The image's pixels, ready to be written; only after Sync.
    PixelSurface Writable() { return WritableOver(nullptr); }

    // The whole image is about to be drawn over. Pixels shared with another image (the window
    // that shows the last frame) are left to it, without the copy that writing them would cost,
    // and the new frame goes into pixels of the canvas's own.
    void TakeWholeImage();
    // The whole image becomes these pixels, shared rather than copied.
    void Share(const QImage& pixels);
    // Whether the two images share their pixels.
    bool SharesPixelsWith(const DrawingTarget& other) const;
    // Lets go of the pixels, shared with another image, so that the other may draw over them in
    // place; Share gives the image pixels again. Meanwhile the image is null, its Rect still the
    // one it had, and nothing is to be drawn on it.
    void Lend();
    bool Lent() const { return lent_; }
    // Fills the whole image with one colour. A fill in the colour of the last one changes only
    // what was drawn since, and reports only that.
    void FillWhole(QRgb colour);

    // A frame held to be drawn when the image is next read: a fill of the whole image in
    // `colour`, then drawing calls, each told by Held with the area it would write and its
    // number (CallNumber). Nothing is written meanwhile.
    void HoldFrame(QRgb colour);
    void Held(const QRect& area, std::uint64_t call);
    void Held(const QRegion& area, std::uint64_t call);
    // The same for a call that writes the one pixel (x, y), within the image.
    void HeldPixel(int x, int y, std::uint64_t call)
    {
        recipes_.DrewPixel(x, y, call);
        held_.drawn.MarkPixel(x, y);
        held_.planned = false;
    }
    // Draws the held frame over the frame the pixels hold where the two differ: fills the
    // changed rows of the tiles whose calls differ and returns the surface to draw the calls on
    // again, clipped to those tiles; a surface without a clip, and without pixels, when no tile
    // differs: nothing is to be drawn. Empty when the pixels' calls are not known or most tiles
    // differ: the image is then filled whole, and the calls are to be drawn anew, each reported
    // as any drawing is.
    std::optional<PixelSurface> RedrawHeld();
    // After the calls were drawn on RedrawHeld's surface: the record of what changed.
    void RedrewHeld();
    // Whether the held frame will be drawn over the pixels numbered `content`, in the tiles
    // where it differs from them alone (not whole). Works out those tiles, for RedrawHeld.
    bool RedrawsTilesOf(std::uint64_t content);
    // Where the pixels differ from the ones numbered `content`, pixel by pixel, when all that
    // changed them since is a held frame drawn over them in place, its pixels its own; null
    // otherwise.
    const QRegion* ExactChangeSince(std::uint64_t content) const;

    // After every write: the area it may have changed, within the image. Each change that is
    // not empty counts as one write.
    void Changed(const QRect& area);
    void Changed(const QRegion& area);
    // The same for a drawing call whose pixels follow from its number (CallNumber) and the
    // pixels under it alone.
    void Drew(const QRect& area, std::uint64_t call);
    void Drew(const QRegion& area, std::uint64_t call);
    std::uint64_t Writes() const { return writes_; }
    // Told of every change, for a window to repaint it.
    std::function<void(const QRegion&)> OnChange;

    // The number of the pixels as they are, for a canvas that copies them; only after Sync.
    std::uint64_t Look();
    // Where the pixels may differ from the content numbered `content`.
    QRegion ChangedSince(std::uint64_t content) const;
    // The same as tiles with their rows; null when all of the image may differ.
    const ChangedTiles* TilesSince(std::uint64_t content) const;
    // Unmarks the tiles where the contents `before` and `after` are known to hold the same
    // pixels, both drawn by the same calls since a fill of the same colour.
    void LeaveOutUnchanged(std::uint64_t before, std::uint64_t after, ChangedTiles& tiles) const
    {
        recipes_.LeaveOutUnchanged(before, after, tiles);
    }

private:
    QImage* image_;
    // Pixels is called up to a hundred thousand times a frame, so the image's row pointer is
    // kept between calls; the image's cache key changes whenever it is replaced, resized or
    // written through another route, and a shared image must be copied before it is written,
    // so either of those fetches the pointer afresh.
    struct PixelAccess
    {
        qint64 key = 0;
        uchar* bits = nullptr;
        qsizetype stride = 0;
        int width = 0;
        int height = 0;
    } pixels_;
    // The image's cache key as the canvas last left it: any other key means that the owner
    // replaced the image or wrote it another way.
    qint64 knownKey_;

    const std::uint64_t id_ = FreshNumber();
    ChangeLog changes_;
    // The whole image changed since anyone last looked: smaller changes need no noting.
    bool changedWhole_ = false;
    // Where the image may differ from the colour of the last fill of the whole image, while
    // there was one.
    ChangedTiles sinceFill_;
    bool filled_ = false;
    QRgb fillColour_ = 0;
    std::uint64_t writes_ = 0;
    TileRecipes recipes_;

    // The frame held, while there is one: its fill, the content it is to replace, the areas of
    // its calls, and while it is drawn the tiles it is drawn in and those tiles' changed rows.
    struct HeldFrame
    {
        bool active = false;
        QRgb colour = 0;
        std::uint64_t before = 0;
        ChangedTiles drawn;
        // Once worked out for the calls held: whether the frame is drawn in the tiles where it
        // differs (clip), not whole.
        bool planned = false;
        bool inTiles = false;
        TileClip clip;
        ChangedTiles changed;
        // Drawn over the pixels themselves rather than over a copy: the changed rows of its
        // tiles as they were, row after row, at the start of a buffer that only grows.
        bool inPlace = false;
        std::vector<QRgb> rowsBefore;
    } held_;
    // Where the last held frame drawn in place changed the pixels numbered `from`, while no
    // other write (counted) followed.
    struct ExactChange
    {
        bool known = false;
        std::uint64_t from = 0;
        std::uint64_t writes = 0;
        QRegion region;
    } exact_;
    // Lent: the image let go of its pixels, and had this size.
    bool lent_ = false;
    QSize lentSize_;

    // Sync, once the image's key tells of a change: takes the key and counts the change.
    bool ChangedElsewhere(qint64 key);
    // Works out whether and where the held frame is drawn again, once for its calls.
    void PlanRedraw();
    // Where the held frame just drawn in place differs from the rows it filled as they were.
    QRegion ChangeFromRowsBefore() const;

    // Anything written but the held frame's own redrawing: the held frame is given up, and its
    // recipes with it.
    void DropHeldFrame();
    // What Changed and Drew share: the records of the change.
    void Noted(const QRect& area);
    void Noted(const QRegion& area);

    // Brings the spare up to the pixels as they are and trades places with it, but for the rows
    // that the caller is about to fill whole; false when the spare cannot be: none, still shown
    // elsewhere, or of another size or layout.
    bool CatchUpSpare(const ChangedTiles* filledNext);
    // Keeps the pixels, still shown elsewhere, as the spare of the next write.
    void KeepAsSpare();
    // Writable, where the caller fills these tiles' rows whole before anything reads them.
    PixelSurface WritableOver(const ChangedTiles* filledNext);

    // Pixels to compose a whole new frame in while the last one is still shown elsewhere. A
    // frame written while another canvas still shows the last one is written in the spare, once
    // the spare has caught up with what changed since the content it holds.
    QImage spare_;
    std::optional<std::uint64_t> spareContent_;
};
