#include "platform/drawing/ChangeRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr int kTile = ChangeRecord::kTileSize;

DrawingRequest Fill(int left, int top, int right, int bottom, Pixel colour)
{
    DrawingRequest request;
    request.kind = DrawingRequest::Kind::Fill;
    request.x1 = left;
    request.y1 = top;
    request.x2 = right;
    request.y2 = bottom;
    request.pen = colour;
    request.key = MixKey(MixKey(MixKey(MixKey(MixKey(1, left), top), right), bottom), colour);
    return request;
}

// A game's frame: the backdrop, and a 4 x 4 sprite at (x, y).
std::vector<DrawingRequest> Frame(int x, int y)
{
    return {Fill(0, 0, kWidth, kHeight, 0xff000000u), Fill(x, y, x + 4, y + 4, 0xffffffffu)};
}

// The tiles, by their top-left corners, that a plan draws in.
std::vector<std::pair<int, int>> TilesOf(const ChangeRecord::FramePlan& plan)
{
    std::vector<std::pair<int, int>> tiles;
    plan.ForEachBoxIn({0, 0, kWidth, kHeight}, [&](const Rect& box) {
        for (int y = box.top; y < box.bottom; y += kTile) {
            for (int x = box.left; x < box.right; x += kTile) {
                tiles.emplace_back(x, y);
            }
        }
    });
    return tiles;
}

} // namespace

// A frame is drawn again only in the tiles where its calls differ from the last frame's: the
// tiles the sprite left and the one it entered, and nowhere while it stands still.
TEST(ChangeRecord, AFrameIsDrawnAgainOnlyInTheTilesWhereItsCallsDiffer)
{
    ChangeRecord record;
    record.Fit(kWidth, kHeight);
    EXPECT_EQ(TilesOf(record.PlanFrame(Frame(10, 10))).size(), 7u * 4u);
    EXPECT_TRUE(record.PlanFrame(Frame(10, 10)).Empty());
    using Tiles = std::vector<std::pair<int, int>>;
    EXPECT_EQ(TilesOf(record.PlanFrame(Frame(70, 40))), (Tiles{{0, 0}, {64, 32}}));
    // Across a tile's corner the sprite is in four of them.
    EXPECT_EQ(TilesOf(record.PlanFrame(Frame(94, 62))),
              (Tiles{{64, 32}, {96, 32}, {64, 64}, {96, 64}}));

    // Drawn on outside a frame, or written another way, the tiles are drawn again.
    record.Drew(Fill(150, 5, 151, 6, 0xff00ff00u));
    EXPECT_EQ(TilesOf(record.PlanFrame(Frame(94, 62))), (Tiles{{128, 0}}));
    record.ChangedWhole();
    EXPECT_EQ(TilesOf(record.PlanFrame(Frame(94, 62))).size(), 7u * 4u);
}

// The arena's border is a hollow rectangle across the whole view: it takes the tiles under its
// sides alone, so that the inside is not drawn again each time the border moves.
TEST(ChangeRecord, AHollowRectangleTakesTheTilesOfItsSidesAlone)
{
    DrawingRequest border;
    border.kind = DrawingRequest::Kind::Rectangle;
    border.penWidth = 3;
    border.brushClear = true;
    border.x1 = -20;
    border.y1 = 3;
    border.x2 = 180;
    border.y2 = 300;
    std::vector<Rect> boxes;
    ForEachFootprint(border, {0, 0, kWidth, kHeight},
                     [&](const Rect& box) { boxes.push_back(box); });
    const auto covered = [&](int x, int y) {
        for (const Rect& box : boxes) {
            if (box.Contains(x, y)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(covered(100, 3));
    EXPECT_TRUE(covered(179, 60));
    EXPECT_FALSE(covered(100, 60));
    EXPECT_FALSE(covered(190, 60));

    border.brushClear = false;
    boxes.clear();
    ForEachFootprint(border, {0, 0, kWidth, kHeight},
                     [&](const Rect& box) { boxes.push_back(box); });
    EXPECT_TRUE(covered(100, 60));
}

// The aim's line slants across the view from the ship: it takes the boxes along it, a band of
// rows at a time, not the box around it.
TEST(ChangeRecord, ASlantingLineTakesTheBoxesAlongItAlone)
{
    DrawingRequest aim;
    aim.kind = DrawingRequest::Kind::Line;
    aim.x1 = 0;
    aim.y1 = 0;
    aim.x2 = 199;
    aim.y2 = 99;
    long long area = 0;
    std::vector<Rect> boxes;
    ForEachFootprint(aim, {0, 0, kWidth, kHeight}, [&](const Rect& box) {
        boxes.push_back(box);
        area += static_cast<long long>(box.Width()) * box.Height();
    });
    const auto covered = [&](int x, int y) {
        for (const Rect& box : boxes) {
            if (box.Contains(x, y)) {
                return true;
            }
        }
        return false;
    };
    aim.pen = 0xffffffffu;
    PixelBuffer drawn(kWidth, kHeight);
    Paint(aim, drawn, drawn.Whole());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (drawn.At(x, y) == aim.pen) {
                EXPECT_TRUE(covered(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(covered(150, 10));
    EXPECT_FALSE(covered(10, 90));
    EXPECT_LT(area, kWidth * kHeight / 4);
}

// What goes to the display is the part of each tile written since the changes were last taken,
// in a few rectangles: one for a small change, the whole the first time.
TEST(ChangeRecord, ChangesAreWhatWasWrittenSinceTheyWereLastTaken)
{
    ChangeRecord record;
    record.Fit(kWidth, kHeight);
    EXPECT_EQ(record.TakeChanges(), (std::vector<Rect>{{0, 0, kWidth, kHeight}}));
    EXPECT_TRUE(record.TakeChanges().empty());

    const auto set = [&](int x, int y) { record.Drew(Fill(x, y, x + 1, y + 1, 0xffffffffu)); };
    set(40, 50);
    set(43, 52);
    EXPECT_EQ(record.TakeChanges(), (std::vector<Rect>{{40, 50, 44, 53}}));
    // Close by in neighbouring tiles they go as one, far apart as two.
    set(60, 40);
    set(70, 41);
    EXPECT_EQ(record.TakeChanges(), (std::vector<Rect>{{60, 40, 71, 42}}));
    set(1, 1);
    set(198, 98);
    EXPECT_EQ(record.TakeChanges(), (std::vector<Rect>{{1, 1, 2, 2}, {198, 98, 199, 99}}));
    record.ChangedWhole();
    EXPECT_EQ(record.TakeChanges(), (std::vector<Rect>{{0, 0, kWidth, kHeight}}));
}
