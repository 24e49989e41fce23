#pragma once

#include "platform/drawing/DrawingRequest.h"
#include "platform/drawing/Rect.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// The one record of what changed on a canvas, tile by tile, from the drawing to the screen.
//
// A frame is a list of requests that begins with one covering the whole canvas (a fill, or a
// background picture), as a window's tick draws it. Each tile keeps a recipe, the keys of the
// requests that wrote it since the frame began, and the part of it (rows, and the columns that
// hold them) those requests wrote over the first one. A new frame is carried out only in the tiles
// whose recipe differs, since every other tile would come out as it already is: the menu's
// background and buttons, drawn every tick, cost nothing while the saucer alone moves. Where the
// frame begins as the last one did, a tile needs its first request again only where the last frame
// wrote over it: a star that moves in the game's view costs a pixel or two of its tile, not the
// tile.
//
// For a window, the parts of the tiles written since the frame last shown go to the display as
// a short list of rectangles. They are not compared with the frame shown first: a tile whose
// recipe changed has almost always changed there, and the comparison, a row here and a row
// there all over the frame, cost more than sending those parts whole.
class ChangeRecord
{
public:
    static constexpr int kTileSize = 32;

    // Starts afresh for pixels of this size that nobody knows, every tile changed, unless the
    // record already is of this size.
    void Fit(int width, int height);

    // Where a frame is to be carried out: its first request in `firstBoxes`, and the others in
    // the boxes of whole tiles, cut to the canvas, whose recipe the frame changes.
    class FramePlan
    {
    public:
        std::vector<Rect> firstBoxes;

        // Calls visit with each box of tiles drawn again that meets `bounds`, cut to it.
        template <typename Visit>
        void ForEachBoxIn(const Rect& bounds, Visit&& visit) const
        {
            if (bounds.Empty()) {
                return;
            }
            const auto firstRow = static_cast<std::size_t>(bounds.top / kTileSize);
            const auto lastRow = static_cast<std::size_t>((bounds.bottom - 1) / kTileSize);
            for (std::size_t row = firstRow; row <= lastRow && row + 1 < rowStarts.size(); ++row) {
                for (std::size_t i = rowStarts[row]; i < rowStarts[row + 1]; ++i) {
                    const Rect cut = Intersection(boxes[i], bounds);
                    if (!cut.Empty()) {
                        visit(cut);
                    }
                }
            }
        }
        bool Empty() const { return boxes.empty(); }

    private:
        friend class ChangeRecord;
        // Each tile row's boxes, left to right, and where each row's boxes begin.
        std::vector<Rect> boxes;
        std::vector<std::size_t> rowStarts;
    };
    FramePlan PlanFrame(std::span<const DrawingRequest> frame);

    // A request carried out in full, outside a frame: its tiles changed, and their recipes
    // take it in.
    void Drew(const DrawingRequest& request);
    // The pixels were written another way: every tile changed, and no recipe tells them.
    void ChangedWhole();

    // The rows of the tiles written since the last call, as a short list of rectangles: the
    // whole canvas the first time.
    std::vector<Rect> TakeChanges();

private:
    // The part of a tile that something wrote: its rows, one bit a row with the top row in the
    // lowest bit, and the columns from left to right (excluded) that hold them all.
    struct TileMarks
    {
        std::uint32_t rows = 0;
        std::uint8_t left = kTileSize;
        std::uint8_t right = 0;

        static TileMarks All() { return {~std::uint32_t{0}, 0, kTileSize}; }
        bool Empty() const { return rows == 0; }
        void Add(const TileMarks& other)
        {
            rows |= other.rows;
            left = std::min(left, other.left);
            right = std::max(right, other.right);
        }
    };

    void Reset(int width, int height);
    std::size_t TileCount() const { return static_cast<std::size_t>(columns_) * rows_; }
    // Calls visit with each tile the box meets and the part of it that the box covers.
    template <typename Visit>
    void ForEachTile(const Rect& box, Visit&& visit) const;
    Rect TileBox(int column, int row) const;

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint64_t> recipes_;
    std::vector<TileMarks> drawnOver_;
    bool recipesKnown_ = false;
    std::uint64_t firstKey_ = 0;
    // The rows written since the changes were last taken.
    std::vector<TileMarks> changed_;
    bool takenBefore_ = false;
    // Kept between frames, to need no new memory each time.
    std::vector<std::uint64_t> nextRecipes_;
    std::vector<TileMarks> nextDrawnOver_;
};
