#pragma once

#include "platform/drawing/DrawingTarget.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <optional>
#include <vector>

// A picture drawn on a canvas: what it was, where, and how it was drawn.
struct PictureLayer
{
    // The picture's canvas and the content it had.
    std::uint64_t canvas = 0;
    std::uint64_t content = 0;
    int x = 0;
    int y = 0;
    QSize size;
    bool transparent = false;
    // The colour left undrawn, without the alpha byte, which a picture's colour does not carry.
    QRgb transparentPixel = 0;
    // What it covers of the canvas.
    QRect area;
    // The picture's pixels, kept while the layer waits to be drawn.
    QImage pixels;
    // Or, for a bitmap whose pixels are pictures it holds and has not drawn yet, those
    // pictures, bottom first: the pixels are drawn from them only if the layer is. Only a
    // hidden window's canvas holds such a layer, and no window is drawn as a picture.
    std::vector<PictureLayer> unread;
    // Where the picture's canvas changed, pixel by pixel, since the pixels this canvas shows,
    // when that canvas knows.
    std::optional<QRegion> exact;
    // Where the canvas differs because of this layer from the one in its place the last time.
    QRegion change;
    // The same with the rows of each tile, where the picture lies at the canvas's corner and
    // only its own changes count.
    std::optional<ChangedTiles> changeRows;
};

// Draws the picture's pixels within `within` of the canvas, and within the surface's clip.
void DrawPicture(PixelSurface& surface, const PictureLayer& layer, const QRect& within);

// The pictures that make up a canvas. While nothing but pictures has been drawn since a picture
// covered the whole canvas, the pixels are those pictures one over the other, and the next time
// the same pictures are drawn only the places where a picture differs need drawing. Pictures
// from one that covers the whole canvas on are held and drawn together: a bitmap holds them until
// it is read, and so does a hidden window's canvas; a shown window's draws them at once.
class PictureLayers
{
public:
    explicit PictureLayers(bool holdUntilRead) : holdUntilRead_(holdUntilRead) {}
    // Whether pictures are held until the canvas is read from now on; what is held already
    // stays held until then.
    void HoldUntilRead(bool hold) { holdUntilRead_ = hold; }
    bool HoldsUntilRead() const { return holdUntilRead_; }

    // Draws a picture whose pixels come from the canvas `source`, or holds it. Returns the area
    // of the target that the picture changed; pictures held before it and drawn first report
    // their change to the target themselves.
    QRegion Add(PictureLayer layer, const DrawingTarget& source, DrawingTarget& target);
    // Whether Add would hold the picture as a layer, with those under it, rather than draw it
    // at once and report all it covers.
    bool TakesAsLayer(const PictureLayer& layer, const DrawingTarget& target) const;
    // Draws the held pictures, but only where they differ from the ones drawn the last time.
    // Returns the area of the target changed. A single picture the size of the canvas is shared
    // rather than drawn, and the area is then only where its pixels differ from the last ones.
    QRegion Compose(DrawingTarget& target);
    bool Holding() const { return !held_.empty(); }
    // The content of the canvas `canvas` when the pixels are its picture alone, drawn over the
    // whole of them; none otherwise.
    std::optional<std::uint64_t> ShownWhole(std::uint64_t canvas,
                                            const DrawingTarget& target) const;
    // The pictures held, bottom first, without what they change: what the canvas's pixels will
    // be, since the first covers the whole canvas.
    std::vector<PictureLayer> HeldPictures() const;
    // The pixels are no longer only the pictures drawn: something else was drawn on them, or the
    // image's owner changed them.
    void Forget() { showsLayers_ = false; }

private:
    // Where a layer changes the canvas from the one drawn at its place the last time; notes
    // the rows too where they tell more.
    QRegion ChangeAt(std::size_t index, PictureLayer& layer, const DrawingTarget& source) const;

    bool holdUntilRead_;
    std::vector<PictureLayer> shown_;
    bool showsLayers_ = false;
    std::vector<PictureLayer> held_;
};
