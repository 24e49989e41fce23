#include "platform/drawing/ChangedTiles.h"
#include "platform/drawing/DamageRects.h"
#include "platform/drawing/FrameDifference.h"
#include "platform/drawing/TileRecipes.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <random>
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
    const QRegion apart = MergeDamage({QRect(0, 0, 4, 4), QRect(400, 300, 4, 4)});
    EXPECT_EQ(AreaOf(apart), 32);
    const QRegion close = MergeDamage({QRect(0, 0, 4, 4), QRect(6, 0, 4, 4)});
    EXPECT_EQ(close, QRegion(0, 0, 10, 4));

    // Hundreds of single pixels along one row: no more rectangles than the cap.
    std::vector<QRect> pixels;
    for (int x = 0; x < 800; x += 3) {
        pixels.emplace_back(x, 10, 1, 1);
    }
    const QRegion merged = MergeDamage(pixels);
    EXPECT_LE(static_cast<std::size_t>(merged.rectCount()), kDamageBalance.MostRectangles);
    for (const QRect& pixel : pixels) {
        ASSERT_TRUE(merged.contains(pixel));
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
        ASSERT_EQ(MergeDamage(boxes, DamageBalance{0, 1000}), united) << "round " << round;
    }
}
