/*
 * Decides which tiles a frame has to draw again and which rectangles then go to the display.
 * PlanFrame folds the keys of a frame's requests into a recipe for each tile, compares it with the
 * recipe kept from before, and plans only the tiles that differ. Drew and ChangedWhole keep the
 * recipes true when pixels are written outside a frame. All three add to the same marks in
 * changed_, which TakeChanges empties into a short list of boxes. Fit has to give the record its
 * size before any of this is of use.
 */
#include "platform/drawing/ChangeRecord.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Two boxes go to the display as one when the one around both costs no more than this many
// pixels beyond the two: each rectangle sent has a cost of its own, about that of a tile.
constexpr long long kMergeSlack = 1024;

long long Area(const Rect& box)
{
    return static_cast<long long>(box.Width()) * box.Height();
}

// For whole tiles of 32 by 32, a gap of one tile is still bridged, 96 * 32 = 3072 against 1024 +
// 1024 + 1024, and a gap of two is not, 4096 against 3072.
bool WorthMerging(const Rect& a, const Rect& b)
{
    return Area(Bounding(a, b)) <= Area(a) + Area(b) + kMergeSlack;
}

} // namespace

void ChangeRecord::Fit(int width, int height)
{
    if (width != width_ || height != height_ || changed_.size() != TileCount()) {
        Reset(width, height);
    }
}

// Sizes round up to whole tiles: a width of 100 gives 4 columns, the last 4 pixels wide. With
// recipesKnown_ and takenBefore_ false, the next plan covers every tile and the next TakeChanges
// gives the whole canvas.
void ChangeRecord::Reset(int width, int height)
{
    width_ = width;
    height_ = height;
    columns_ = (width + kTileSize - 1) / kTileSize;
    rows_ = (height + kTileSize - 1) / kTileSize;
    recipes_.assign(TileCount(), 0);
    drawnOver_.assign(TileCount(), TileMarks::All());
    recipesKnown_ = false;
    changed_.assign(TileCount(), TileMarks::All());
    takenBefore_ = false;
}

template <typename Visit>
void ChangeRecord::ForEachTile(const Rect& box, Visit&& visit) const
{
    // The box must be non-empty and inside the canvas, since the tile index is not checked. Rows
    // 40 to 70 (excluded) mark bits 8 to 31 in tile row 1 and bits 0 to 5 in tile row 2.
    for (int row = box.top / kTileSize; row <= (box.bottom - 1) / kTileSize; ++row) {
        const int top = std::max(box.top - row * kTileSize, 0);
        const int bottom = std::min(box.bottom - row * kTileSize, kTileSize);
        TileMarks marks;
        // A full tile is handled apart because shifting a 32-bit value by 32 is undefined.
        marks.rows = (bottom == kTileSize ? ~std::uint32_t{0} : (std::uint32_t{1} << bottom) - 1) &
                     ~((std::uint32_t{1} << top) - 1);
        for (int column = box.left / kTileSize; column <= (box.right - 1) / kTileSize; ++column) {
            marks.left = static_cast<std::uint8_t>(std::max(box.left - column * kTileSize, 0));
            marks.right =
                static_cast<std::uint8_t>(std::min(box.right - column * kTileSize, kTileSize));
            visit(static_cast<std::size_t>(row) * columns_ + column, marks);
        }
    }
}

Rect ChangeRecord::TileBox(int column, int row) const
{
    return {column * kTileSize, row * kTileSize, std::min(width_, (column + 1) * kTileSize),
            std::min(height_, (row + 1) * kTileSize)};
}

ChangeRecord::FramePlan ChangeRecord::PlanFrame(std::span<const DrawingRequest> frame)
{
    FramePlan plan;
    if (frame.empty()) {
        return plan;
    }
    const Rect whole{0, 0, width_, height_};
    const std::uint64_t firstKey = frame.front().key;
    // Each recipe starts from the first request's key without asking for its footprint, so that
    // request must cover the whole canvas.
    nextRecipes_.assign(TileCount(), firstKey);
    nextDrawnOver_.assign(TileCount(), TileMarks{});
    for (const DrawingRequest& request : frame.subspan(1)) {
        ForEachFootprint(request, whole, [&](const Rect& box) {
            ForEachTile(box, [&](std::size_t tile, const TileMarks& marks) {
                // The key goes in once for each footprint box that meets the tile. Drew folds keys
                // in the same way, and the two must stay alike for recipes to be comparable.
                nextRecipes_[tile] = MixKey(nextRecipes_[tile], request.key);
                nextDrawnOver_[tile].Add(marks);
            });
        });
    }
    // Where the first request is another one, or the pixels are unknown, nothing of it can be kept
    // and each tile drawn again needs it in full.
    const bool sameFirst = recipesKnown_ && firstKey == firstKey_;
    plan.rowStarts.reserve(static_cast<std::size_t>(rows_) + 1);
    for (int row = 0; row < rows_; ++row) {
        plan.rowStarts.push_back(plan.boxes.size());
        bool inRun = false;
        for (int column = 0; column < columns_; ++column) {
            const std::size_t tile = static_cast<std::size_t>(row) * columns_ + column;
            const bool redrawn = !recipesKnown_ || nextRecipes_[tile] != recipes_[tile];
            if (redrawn) {
                const Rect box = TileBox(column, row);
                // The first request again where the last frame wrote over it; the rest of the
                // tile holds it as it is.
                const TileMarks first = sameFirst ? drawnOver_[tile] : TileMarks::All();
                changed_[tile].Add(first);
                changed_[tile].Add(nextDrawnOver_[tile]);
                for (int y = 0; y < box.Height(); ++y) {
                    if ((first.rows >> y & 1u) == 0) {
                        continue;
                    }
                    int end = y + 1;
                    while (end < box.Height() && (first.rows >> end & 1u) != 0) {
                        ++end;
                    }
                    plan.firstBoxes.push_back(Intersection(
                        {box.left + first.left, box.top + y, box.left + first.right, box.top + end},
                        box));
                    // Row `end` is clear or past the tile, so the loop's own step may skip it:
                    // with rows 0 to 2 and 5 marked, boxes 0 to 3 and 5 to 6 come out.
                    y = end;
                }
                // Neighbours are joined only along a row, so each box stays one tile row high, as
                // the lookup by rowStarts needs.
                if (inRun) {
                    plan.boxes.back().right = box.right;
                } else {
                    plan.boxes.push_back(box);
                }
            }
            inRun = redrawn;
        }
    }
    // One entry more than there are rows, so that the last row also finds its end at row + 1.
    plan.rowStarts.push_back(plan.boxes.size());
    // From here the record takes the plan as carried out. The caller has to draw all of it, or
    // later frames would skip tiles that hold old pixels.
    recipes_.swap(nextRecipes_);
    drawnOver_.swap(nextDrawnOver_);
    recipesKnown_ = true;
    firstKey_ = firstKey;
    return plan;
}

void ChangeRecord::Drew(const DrawingRequest& request)
{
    ForEachFootprint(request, Rect{0, 0, width_, height_}, [&](const Rect& box) {
        ForEachTile(box, [&](std::size_t tile, const TileMarks& marks) {
            changed_[tile].Add(marks);
            // Marked as written over so that a next frame without this request, whose recipe will
            // differ, puts the first request back beneath it.
            drawnOver_[tile].Add(marks);
            recipes_[tile] = MixKey(recipes_[tile], request.key);
        });
    });
}

void ChangeRecord::ChangedWhole()
{
    std::fill(changed_.begin(), changed_.end(), TileMarks::All());
    // drawnOver_ may stay as it is: without known recipes PlanFrame does not read it, and then
    // replaces it.
    recipesKnown_ = false;
}

std::vector<Rect> ChangeRecord::TakeChanges()
{
    if (!takenBefore_) {
        takenBefore_ = true;
        std::fill(changed_.begin(), changed_.end(), TileMarks{});
        return width_ == 0 || height_ == 0 ? std::vector<Rect>{}
                                           : std::vector<Rect>{{0, 0, width_, height_}};
    }
    // Row by row of tiles, neighbours joined where that is cheaper than sending them apart,
    // then each with a box that holds the row above, on the same terms.
    std::vector<Rect> boxes;
    std::vector<std::size_t> rowAbove;
    std::vector<std::size_t> thisRow;
    std::vector<Rect> inRow;
    for (int row = 0; row < rows_; ++row) {
        inRow.clear();
        for (int column = 0; column < columns_; ++column) {
            TileMarks& changed = changed_[static_cast<std::size_t>(row) * columns_ + column];
            if (changed.Empty()) {
                continue;
            }
            const TileMarks marks = std::exchange(changed, TileMarks{});
            const Rect tile = TileBox(column, row);
            // One box spans from the first to the last marked row, gaps included: bits 3 and 10
            // give rows 3 to 11 (excluded). Marks cannot be empty here, or `last` would be -1.
            const int first = std::countr_zero(marks.rows);
            const int last = 31 - std::countl_zero(marks.rows);
            // Cut to the tile because TileMarks::All() marks 32 rows and columns even where the
            // canvas edge cuts the tile short.
            const Rect box = Intersection({tile.left + marks.left, tile.top + first,
                                           tile.left + marks.right, tile.top + last + 1},
                                          tile);
            if (box.Empty()) {
                continue;
            }
            if (!inRow.empty() && WorthMerging(inRow.back(), box)) {
                inRow.back() = Bounding(inRow.back(), box);
            } else {
                inRow.push_back(box);
            }
        }
        thisRow.clear();
        for (const Rect& box : inRow) {
            // rowAbove holds places in `boxes`, not pointers, since the vector grows meanwhile. A
            // box that was lengthened is noted for this row again, so it can go on growing
            // downwards.
            const auto above = std::find_if(rowAbove.begin(), rowAbove.end(), [&](std::size_t i) {
                return WorthMerging(boxes[i], box);
            });
            if (above != rowAbove.end()) {
                boxes[*above] = Bounding(boxes[*above], box);
                thisRow.push_back(*above);
                continue;
            }
            thisRow.push_back(boxes.size());
            boxes.push_back(box);
        }
        rowAbove.swap(thisRow);
    }
    return boxes;
}
