#include "platform/drawing/ChangedTiles.h"
#include "platform/drawing/DamageRects.h"
#include "platform/drawing/DrawingCall.h"
#include "platform/drawing/DrawingTarget.h"
#include "platform/drawing/FrameDifference.h"
#include "platform/drawing/SendingPlan.h"
#include "platform/drawing/TileClip.h"
#include "platform/drawing/TileRecipes.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

QImage Frame(QSize size, QRgb colour)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

std::int64_t AreaOf(const QRegion& region)
{
    std::int64_t area = 0;
    for (const QRect& rect : region) {
        area += std::int64_t{rect.width()} * rect.height();
    }
    return area;
}

} // namespace

TEST(ChangedTiles, MarksBecomeWholeTilesCutToTheImage)
{
    struct Case
    {
        QRect marked;
        QRegion expected;
    };
    // 40 x 30: the last column and row of tiles are cut short.
    const Case cases[] = {
        {QRect(39, 29, 1, 1), QRegion(32, 16, 8, 14)},
        {QRect(0, 0, 1, 1), QRegion(0, 0, 16, 16)},
        {QRect(15, 15, 2, 2), QRegion(0, 0, 32, 30)},
        {QRect(0, 0, 40, 30), QRegion(0, 0, 40, 30)},
    };
    for (const Case& c : cases) {
        ChangedTiles tiles(QSize(40, 30));
        tiles.Mark(c.marked);
        EXPECT_EQ(tiles.Region(), c.expected) << c.marked.x() << ", " << c.marked.y();
    }
    ChangedTiles none(QSize(40, 30));
    EXPECT_TRUE(none.Region().isEmpty());
}

TEST(ChangedTiles, KeepTheRowsOfEachTileThatChanged)
{
    ChangedTiles tiles(QSize(40, 40));
    tiles.Mark(QRect(3, 5, 1, 1));
    // Rows 14 to 17 of the image, across two columns and two rows of tiles.
    tiles.Mark(QRect(10, 14, 12, 4));
    EXPECT_EQ(tiles.Rows(0, 0), (1U << 5) | (1U << 14) | (1U << 15));
    EXPECT_EQ(tiles.Rows(0, 1), (1U << 14) | (1U << 15));
    EXPECT_EQ(tiles.Rows(1, 0), (1U << 0) | (1U << 1));
    EXPECT_EQ(tiles.Rows(1, 1), (1U << 0) | (1U << 1));
    EXPECT_EQ(tiles.Rows(0, 2), 0U);

    ChangedTiles more(QSize(40, 40));
    more.Mark(QRect(0, 0, 40, 40));
    tiles |= more;
    EXPECT_EQ(tiles.Rows(1, 1), 0xFFFFU);
    // The last row of tiles holds the image's last 8 rows only.
    EXPECT_EQ(tiles.Rows(2, 2), 0x00FFU);
}

// A spare brought up to date copies the rows that changed but for those filled right after.
TEST(ChangedTiles, WalkTheirRowsButThoseAnotherRecordMarks)
{
    using Row = std::tuple<int, int, int>;
    const auto rowsOutside = [](const ChangedTiles& tiles, const ChangedTiles* other) {
        std::vector<Row> rows;
        tiles.ForEachRowOutside(
            other, [&](int y, int left, int right) { rows.emplace_back(y, left, right); });
        return rows;
    };
    // Rows 14 to 17 across the first two columns of tiles; the last column is 8 pixels wide.
    ChangedTiles tiles(QSize(40, 40));
    tiles.Mark(QRect(10, 14, 30, 4));
    ChangedTiles filled(QSize(40, 40));
    filled.Mark(QRect(0, 15, 16, 2));
    filled.Mark(QRect(32, 17, 1, 1));
    EXPECT_EQ(rowsOutside(tiles, &filled), (std::vector<Row>{{14, 0, 15},
                                                             {14, 16, 31},
                                                             {15, 16, 31},
                                                             {14, 32, 39},
                                                             {15, 32, 39},
                                                             {17, 0, 15},
                                                             {16, 16, 31},
                                                             {17, 16, 31},
                                                             {16, 32, 39}}));
    // Nothing left out: every marked row, as ForEachRow walks them.
    std::vector<Row> all;
    tiles.ForEachRow([&](int y, int left, int right) { all.emplace_back(y, left, right); });
    EXPECT_EQ(all.size(), 12U);
    EXPECT_EQ(rowsOutside(tiles, nullptr), all);
    // A record of another image tells nothing of this one's rows.
    ChangedTiles elsewhere(QSize(48, 40));
    elsewhere.MarkAll();
    EXPECT_EQ(rowsOutside(tiles, &elsewhere), all);
    // The last tile alone, past the last whole word of four tiles' marks.
    ChangedTiles corner(QSize(40, 40));
    corner.Mark(QRect(39, 39, 1, 1));
    EXPECT_EQ(rowsOutside(corner, nullptr), (std::vector<Row>{{39, 32, 39}}));
}
// Two frames of 48 x 32 (three by two tiles), each filled and drawn by calls, then compared
// with every tile marked: the tiles left marked are those whose calls differ.
TEST(TileRecipes, LeaveOutOnlyTheTilesDrawnAlikeSinceAFillOfOneColour)
{
    const QSize size(48, 32);
    const std::uint64_t star = CallNumber({1, 5, 5});
    const std::uint64_t ship = CallNumber({2, 20, 10});
    const std::uint64_t shipMoved = CallNumber({2, 21, 10});
    struct Case
    {
        const char* name;
        std::vector<std::pair<QRect, std::uint64_t>> first;
        std::vector<std::pair<QRect, std::uint64_t>> second;
        QRgb secondFill;
        QRegion differing;
    };
    const QRect starAt(5, 5, 1, 1);
    // Across the first two tiles of the top row.
    const QRect shipAt(10, 4, 12, 8);
    const Case cases[] = {
        {"the same calls",
         {{starAt, star}, {shipAt, ship}},
         {{starAt, star}, {shipAt, ship}},
         0,
         QRegion()},
        {"one call moved",
         {{starAt, star}, {shipAt, ship}},
         {{starAt, star}, {shipAt, shipMoved}},
         0,
         QRegion(0, 0, 32, 16)},
        {"the same calls in another order",
         {{starAt, star}, {shipAt, ship}},
         {{shipAt, ship}, {starAt, star}},
         0,
         QRegion(0, 0, 16, 16)},
        {"another fill colour", {{starAt, star}}, {{starAt, star}}, 7, QRegion(0, 0, 48, 32)},
        {"a call more",
         {{starAt, star}},
         {{starAt, star}, {QRect(40, 20, 2, 2), star}},
         0,
         QRegion(32, 16, 16, 16)},
    };
    for (const Case& c : cases) {
        TileRecipes recipes;
        recipes.Filled(size, 0);
        for (const auto& [area, call] : c.first) {
            recipes.Drew(area, call, size);
        }
        recipes.Keep(100);
        recipes.Filled(size, c.secondFill);
        for (const auto& [area, call] : c.second) {
            recipes.Drew(area, call, size);
        }
        recipes.Keep(101);
        ChangedTiles tiles(size);
        tiles.MarkAll();
        recipes.LeaveOutUnchanged(100, 101, tiles);
        EXPECT_EQ(tiles.Region(), c.differing) << c.name;
    }

    // A write that no call number tells, and a content never kept, leave every tile marked.
    TileRecipes recipes;
    recipes.Filled(size, 0);
    recipes.Keep(100);
    recipes.Lost();
    recipes.Keep(101);
    ChangedTiles tiles(size);
    tiles.MarkAll();
    recipes.LeaveOutUnchanged(100, 101, tiles);
    recipes.LeaveOutUnchanged(100, 102, tiles);
    EXPECT_EQ(tiles.Region(), QRegion(0, 0, 48, 32));
}

TEST(TileClip, WritesOnlyWithinItsTiles)
{
    // 1024 pixels wide: all 64 columns of tiles. Tiles 0, 2, 3 and 63 of the top row, and
    // tile 1 of the second.
    TileClip clip(QSize(1024, 40));
    for (const std::size_t tile : {0, 2, 3, 63, 64 + 1}) {
        clip.Add(tile);
    }
    struct Case
    {
        int y;
        int first;
        int last;
        std::vector<std::pair<int, int>> runs;
    };
    const Case cases[] = {
        {0, 0, 1023, {{0, 15}, {32, 63}, {1008, 1023}}},
        {15, 10, 40, {{10, 15}, {32, 40}}},
        {5, 16, 31, {}},
        {5, 1010, 1012, {{1010, 1012}}},
        {16, 0, 1023, {{16, 31}}},
        {39, 20, 20, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> runs;
        clip.ForEachRun(c.y, c.first, c.last,
                        [&](int first, int last) { runs.emplace_back(first, last); });
        EXPECT_EQ(runs, c.runs) << "row " << c.y << ", " << c.first << " to " << c.last;
    }
    EXPECT_EQ(clip.Count(), 5u);
    EXPECT_TRUE(clip.Meets(QRect(20, 20, 1, 1)));
    EXPECT_FALSE(clip.Meets(QRect(16, 0, 16, 16)));
    EXPECT_FALSE(clip.Meets(QRect(40, 17, 900, 20)));
    EXPECT_EQ(clip.RegionWithin(QRect(10, 10, 30, 10)),
              QRegion(10, 10, 6, 6) + QRegion(32, 10, 8, 6) + QRegion(16, 16, 16, 4));
    EXPECT_TRUE(TileClip(QSize(10, 10)).Empty());
}

namespace {

struct Star
{
    int x;
    int y;
};

// Frames of white stars on black held by a target and drawn when read, as a game draws its
// bitmap and the window that shows it reads it.
class StarFrames
{
public:
    explicit StarFrames(QSize size) : size_(size), image_(Frame(size, qRgb(1, 2, 3))) {}

    QImage& Image() { return image_; }
    DrawingTarget& Target() { return target_; }

    // Holds a frame of the stars, without drawing it.
    void Hold(const std::vector<Star>& stars)
    {
        target_.HoldFrame(kBlack);
        for (const Star& star : stars) {
            target_.Held(QRect(star.x, star.y, 1, 1), NumberOf(star));
        }
    }
    // Draws the frame held, and returns the content it gives.
    std::uint64_t Draw(const std::vector<Star>& stars)
    {
        std::optional<PixelSurface> surface = target_.RedrawHeld();
        if (!surface) {
            // Filled whole already: the calls are drawn anew.
            for (const Star& star : stars) {
                target_.Writable().Row(star.y)[star.x] = kWhite;
                target_.Drew(QRect(star.x, star.y, 1, 1), NumberOf(star));
            }
            return target_.Look();
        }
        for (const Star& star : stars) {
            if (surface->Writes(star.x, star.y)) {
                surface->Row(star.y)[star.x] = kWhite;
            }
        }
        target_.RedrewHeld();
        return target_.Look();
    }
    std::uint64_t HoldAndDraw(const std::vector<Star>& stars)
    {
        Hold(stars);
        return Draw(stars);
    }
    // A star in every tile: a frame that differs from one without in most tiles.
    std::vector<Star> OneInEveryTile() const
    {
        std::vector<Star> stars;
        for (int top = 0; top < size_.height(); top += 16) {
            for (int left = 0; left < size_.width(); left += 16) {
                stars.push_back({left + 1, top + 2});
            }
        }
        return stars;
    }
    // The frame as drawing everything in full gives it.
    QImage InFull(const std::vector<Star>& stars) const
    {
        QImage frame = Frame(size_, kBlack);
        for (const Star& star : stars) {
            frame.setPixel(star.x, star.y, kWhite);
        }
        return frame;
    }

private:
    static constexpr QRgb kBlack = qRgb(0, 0, 0);
    static constexpr QRgb kWhite = qRgb(255, 255, 255);
    static std::uint64_t NumberOf(const Star& star)
    {
        return CallNumber({1, std::uint64_t(star.x), std::uint64_t(star.y)});
    }

    QSize size_;
    QImage image_;
    DrawingTarget target_{&image_};
};

} // namespace

// A frame held and drawn again over the last one: only its changed tiles are written, and the
// record of the change holds the rows where either frame drew in them.
TEST(DrawingTarget, AHeldFrameIsDrawnOnlyWhereItsCallsDiffer)
{
    StarFrames frames(QSize(48, 32));
    QImage& image = frames.Image();
    DrawingTarget& target = frames.Target();

    // The first frame is drawn whole: nothing was known of the pixels before it.
    const std::uint64_t first = frames.HoldAndDraw({{5, 3}, {40, 20}});
    EXPECT_EQ(image, frames.InFull({{5, 3}, {40, 20}}));

    // The first star moves down its tile: that tile alone is drawn, and its change is the
    // star's old row and its new one.
    const std::uint64_t second = frames.HoldAndDraw({{5, 9}, {40, 20}});
    EXPECT_EQ(image, frames.InFull({{5, 9}, {40, 20}}));
    const ChangedTiles* changed = target.TilesSince(first);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->Region(), QRegion(0, 0, 16, 16));
    EXPECT_EQ(changed->Rows(0, 0), (1u << 3) | (1u << 9));

    // The same calls again: nothing is written and the content stays the same.
    const std::uint64_t writes = target.Writes();
    EXPECT_EQ(frames.HoldAndDraw({{5, 9}, {40, 20}}), second);
    EXPECT_EQ(target.Writes(), writes);
    EXPECT_EQ(image, frames.InFull({{5, 9}, {40, 20}}));

    // A frame that differs in most tiles is drawn whole.
    const std::vector<Star> many = frames.OneInEveryTile();
    frames.HoldAndDraw(many);
    EXPECT_EQ(image, frames.InFull(many));
}

// A held frame drawn in tiles over pixels of the target's own tells, pixel by pixel, where it
// changed them; drawn over pixels shared with a copy it leaves the copy as it was, and tells
// nothing, as it tells nothing once anything else is written.
TEST(DrawingTarget, AHeldFrameDrawnInPlaceTellsExactlyWhereItChangedThePixels)
{
    StarFrames frames(QSize(48, 32));
    QImage& image = frames.Image();
    DrawingTarget& target = frames.Target();
    const std::uint64_t first = frames.HoldAndDraw({{5, 3}, {40, 20}});

    // Two stars move within their tiles, one of them to the next tile's row: the change is
    // each tile's box of the pixels that differ, and nothing else of the tiles.
    const std::vector<Star> moved = {{5, 6}, {41, 20}};
    frames.Hold(moved);
    EXPECT_FALSE(target.RedrawsTilesOf(first + 1));
    EXPECT_TRUE(target.RedrawsTilesOf(first));
    const std::uint64_t second = frames.Draw(moved);
    EXPECT_EQ(image, frames.InFull(moved));
    const QRegion* exact = target.ExactChangeSince(first);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(*exact, QRegion(5, 3, 1, 4) + QRegion(40, 20, 2, 1));
    EXPECT_EQ(target.ExactChangeSince(second), nullptr);

    // Drawn the same again: no change at all.
    EXPECT_EQ(frames.HoldAndDraw(moved), second);
    ASSERT_NE(target.ExactChangeSince(second), nullptr);
    EXPECT_TRUE(target.ExactChangeSince(second)->isEmpty());

    // Anything written after it: nothing is told.
    target.Writable().Row(0)[0] = qRgb(9, 9, 9);
    target.Changed(QRect(0, 0, 1, 1));
    EXPECT_EQ(target.ExactChangeSince(second), nullptr);
    const std::uint64_t third = frames.HoldAndDraw(moved);

    // Pixels shared with a copy: the copy keeps them, and nothing is told.
    const QImage copy = image;
    const std::vector<Star> back = {{5, 3}, {40, 20}};
    frames.Hold(back);
    EXPECT_TRUE(target.RedrawsTilesOf(third));
    frames.Draw(back);
    EXPECT_EQ(image, frames.InFull(back));
    EXPECT_EQ(copy, frames.InFull(moved));
    EXPECT_EQ(target.ExactChangeSince(third), nullptr);

    // A frame that differs in most tiles is drawn whole, not in tiles.
    const std::vector<Star> many = frames.OneInEveryTile();
    frames.Hold(many);
    EXPECT_FALSE(target.RedrawsTilesOf(target.Look()));
}

// A held rectangle's area holds every pixel its pen writes, and none of the inside the pen
// does not reach, whatever the pen and wherever the box lies against the image.
TEST(ShapeArea, ALargeRectangleOutlineLeavesOutTheInsideItsPenDoesNotReach)
{
    const QSize size(200, 150);
    struct Case
    {
        QRect box;
        int pen;
    };
    const std::vector<Case> cases = {
        {QRect(10, 10, 150, 120), 1},     {QRect(10, 10, 150, 120), 2},
        {QRect(10, 10, 150, 120), 3},     {QRect(-40, -30, 180, 140), 4},
        {QRect(-300, -200, 900, 700), 3}, {QRect(120, 90, 300, 300), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "box " << c.box.x() << "," << c.box.y() << " " << c.box.width() << "x"
                     << c.box.height() << " pen " << c.pen);
        DrawingCall call;
        call.kind = CallKind::Rectangle;
        call.x1 = c.box.left();
        call.y1 = c.box.top();
        call.x2 = c.box.left() + c.box.width();
        call.y2 = c.box.top() + c.box.height();
        call.pen = qRgb(255, 255, 255);
        call.penWidth = c.pen;
        call.brushClear = true;
        QImage image = Frame(size, qRgb(0, 0, 0));
        DrawingTarget target(&image);
        DrawAtOnce(call, nullptr, target);

        const QRegion area = ShapeArea(call, size);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                    ASSERT_TRUE(area.contains(QPoint(x, y))) << x << "," << y;
                }
            }
        }
        // Past the pen's reach and one pixel more inside the box, nothing.
        const QRect inside =
            c.box.adjusted(c.pen + 1, c.pen + 1, -c.pen - 1, -c.pen - 1) & QRect(QPoint(), size);
        EXPECT_FALSE(area.intersects(inside));
    }
}

TEST(FrameDifference, HoldsEveryDifferingPixelAndNothingOfFramesThatMatch)
{
    const QSize size(800, 600);
    const QImage before = Frame(size, qRgb(0, 0, 0));
    EXPECT_TRUE(
        FrameDifference(before, Frame(size, qRgb(0, 0, 0)), QRegion(before.rect())).isEmpty());

    // Stars scattered over the whole frame, as a view changes it.
    QImage after = before;
    std::mt19937 random(7);
    std::vector<QPoint> changed;
    for (int star = 0; star < 100; ++star) {
        const QPoint at(static_cast<int>(random() % 800), static_cast<int>(random() % 600));
        after.setPixel(at, qRgb(255, 255, 255));
        changed.push_back(at);
    }
    const QRegion difference = FrameDifference(before, after, QRegion(before.rect()));
    for (const QPoint at : changed) {
        ASSERT_TRUE(difference.contains(at)) << at.x() << ", " << at.y();
    }
    // Merged into a few rectangles, not into the box around them all.
    EXPECT_LT(AreaOf(difference), std::int64_t{800} * 600 / 4);

    // Only the candidates are looked at.
    const QRegion left = FrameDifference(before, after, QRegion(0, 0, 400, 600));
    EXPECT_TRUE(QRegion(0, 0, 400, 600).contains(left.boundingRect()));
}

TEST(FrameDifference, LooksOnlyAtTheMarkedRowsOfAMarkedTile)
{
    const QSize size(64, 32);
    const QImage before = Frame(size, qRgb(0, 0, 0));
    QImage after = before;
    // A star moved within the first tile: both its places are in the marked row 3.
    after.setPixel(2, 3, qRgb(255, 255, 255));
    // An unmarked tile is looked at whole.
    after.setPixel(40, 20, qRgb(255, 255, 255));
    ChangedTiles rows(size);
    rows.Mark(QRect(2, 3, 1, 1));
    rows.Mark(QRect(9, 3, 1, 1));
    const QRegion difference = FrameDifference(before, after, QRegion(before.rect()), &rows);
    EXPECT_TRUE(difference.contains(QPoint(2, 3)));
    EXPECT_TRUE(difference.contains(QPoint(40, 20)));

    // A difference in a row left unmarked is, by the promise the rows make, not there.
    QImage unmarked = before;
    unmarked.setPixel(2, 7, qRgb(255, 255, 255));
    EXPECT_TRUE(FrameDifference(before, unmarked, QRegion(0, 0, 16, 16), &rows).isEmpty());
    EXPECT_FALSE(FrameDifference(before, unmarked, QRegion(0, 0, 16, 16)).isEmpty());
}

TEST(MergeDamage, CoversEveryBoxAndKeepsTheCountWithinTheCap)
{
    // Boxes far apart stay apart; close ones become one.
    const QRegion apart = MergeDamage({QRect(0, 0, 5, 5), QRect(400, 300, 5, 5)});
    EXPECT_EQ(AreaOf(apart), 50);
    const QRegion close = MergeDamage({QRect(0, 0, 5, 5), QRect(7, 0, 5, 5)});
    EXPECT_EQ(close, QRegion(0, 0, 12, 5));

    // Boxes along rows: spots (single pixels, as stars leave) stay as they are up to their cap,
    // merging with nothing; beyond it, and boxes larger than spots, come to no more rectangles
    // than the cap.
    struct Case
    {
        const char* name;
        QSize box;
        int rows;
        bool apart;
    };
    const Case cases[] = {
        {"hundreds of spots", QSize(1, 1), 1, true},
        {"more spots than their cap", QSize(1, 1), 8, false},
        {"boxes larger than spots", QSize(5, 4), 1, false},
    };
    for (const Case& test : cases) {
        std::vector<QRect> boxes;
        for (int row = 0; row < test.rows; ++row) {
            for (int x = 0; x + test.box.width() <= 800; x += test.box.width() + 2) {
                boxes.emplace_back(QPoint(x, 10 + row * 20), test.box);
            }
        }
        const QRegion merged = MergeDamage(boxes);
        if (test.apart) {
            EXPECT_EQ(merged.rectCount(), static_cast<int>(boxes.size())) << test.name;
        } else {
            EXPECT_LE(static_cast<std::size_t>(merged.rectCount()), kDamageBalance.MostRectangles)
                << test.name;
        }
        for (const QRect& box : boxes) {
            ASSERT_TRUE(merged.contains(box)) << test.name;
        }
    }
}

TEST(MergeDamage, WithoutSlackGivesTheRegionOfTheBoxesThemselves)
{
    // Overlapping, touching, nested and lone boxes: the region is the one Qt's own union of
    // them gives, rectangle for rectangle.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        std::vector<QRect> boxes;
        QRegion united;
        for (int i = 0; i < 40; ++i) {
            const QRect box(static_cast<int>(random() % 180), static_cast<int>(random() % 180),
                            1 + static_cast<int>(random() % 30),
                            1 + static_cast<int>(random() % 30));
            boxes.push_back(box);
            united += box;
        }
        ASSERT_EQ(MergeDamage(boxes, DamageBalance{0, 1000, 0, 0}), united) << "round " << round;
    }
    // Boxes further apart than any view is high, and at negative rows.
    const std::vector<QRect> apart{QRect(5, -40, 10, 50), QRect(8, 1 << 20, 4, 4),
                                   QRect(0, 0, 3, 3)};
    QRegion united;
    for (const QRect& box : apart) {
        united += box;
    }
    EXPECT_EQ(MergeDamage(apart, DamageBalance{0, 1000, 0, 0}), united);
}

TEST(SendingPlan, SendsSpotsAsFillsAndTheRestAsImagesThatShowTheView)
{
    // A view with stars moved (a spot of black and white), a two-colour spot too many runs long,
    // a large sprite beside which a spot splits the region into bands, and spots of more
    // colours than a frame sends as fills.
    QImage view = Frame(QSize(200, 100), qRgb(0, 0, 0));
    view.setPixel(13, 5, qRgb(255, 255, 255));
    for (int x = 30; x < 46; ++x) {
        view.setPixel(x, 5, x % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 90));
    }
    for (int y = 20; y < 60; ++y) {
        for (int x = 100; x < 140; ++x) {
            view.setPixel(x, y, qRgb(x, y, 128));
        }
    }
    QRegion region = QRegion(10, 5, 4, 1) + QRegion(30, 5, 16, 1) + QRegion(100, 20, 40, 40) +
                     QRegion(60, 30, 2, 1);
    for (int i = 0; i < 20; ++i) {
        view.setPixel(2 + i * 8, 90, qRgb(i * 10, 255, 0));
        region += QRegion(2 + i * 8, 90, 1, 1);
    }
    const std::vector<QRect> parts(region.begin(), region.end());
    const SendingPlan plan = PlanSending(view, parts);

    // Drawn as the server would draw it over stale pixels, the plan shows the view everywhere
    // in the region.
    QImage shown = Frame(view.size(), qRgb(1, 2, 3));
    for (const QRect& image : plan.Images) {
        for (int y = image.top(); y <= image.bottom(); ++y) {
            for (int x = image.left(); x <= image.right(); ++x) {
                shown.setPixel(x, y, view.pixel(x, y));
            }
        }
    }
    std::size_t filledRects = 0;
    for (const ColourFill& fill : plan.Fills) {
        for (const QRect& rect : fill.Rects) {
            ++filledRects;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    ASSERT_EQ(view.pixel(x, y), fill.Colour) << x << ", " << y;
                    shown.setPixel(x, y, fill.Colour);
                }
            }
        }
    }
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ASSERT_EQ(shown.pixel(x, y), view.pixel(x, y)) << x << ", " << y;
            }
        }
    }

    // The star's spot, the lone spot and the first spots of new colours go as fills, a run
    // each; the sprite as one image, rejoined across the bands; the long spot, and the spots
    // past the colours a frame fills, as images.
    EXPECT_EQ(plan.Fills.size(), 16u);
    EXPECT_EQ(filledRects, 2u + 1u + 14u);
    EXPECT_TRUE(std::find(plan.Images.begin(), plan.Images.end(), QRect(100, 20, 40, 40)) !=
                plan.Images.end());
    EXPECT_TRUE(std::find(plan.Images.begin(), plan.Images.end(), QRect(30, 5, 16, 1)) !=
                plan.Images.end());
    EXPECT_EQ(plan.Images.size(), 2u + 6u);
}
