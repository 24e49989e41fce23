#include "platform/drawing/ChangedTiles.h"
#include "platform/drawing/DamageRects.h"
#include "platform/drawing/FrameDifference.h"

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
