/*
 * Checks how TViewScale::Fit places an 800x600 view in an area, and how the resulting factor and
 * origin convert points to the view and rectangles to the area.
 */
#include "platform/ViewScale.h"

#include <gtest/gtest.h>

TEST(ViewScale, TheLargestWholeFactorThatFitsCentredInTheArea)
{
    struct Case
    {
        QSize area;
        int factor;
        QPoint origin;
    };
    // The origin is half of what the scaled view leaves over: 2560x1600 takes factor 2, giving
    // (2560 - 1600) / 2 = 480 and (1600 - 1200) / 2 = 200. An area smaller than the view keeps
    // factor 1, so its origin is negative.
    const Case cases[] = {
        {{800, 600}, 1, {0, 0}},   {{1920, 1080}, 1, {560, 240}}, {{2560, 1600}, 2, {480, 200}},
        {{1600, 1200}, 2, {0, 0}}, {{1599, 1200}, 1, {399, 300}}, {{3840, 2160}, 3, {720, 180}},
        {{2400, 1800}, 3, {0, 0}}, {{640, 480}, 1, {-80, -60}},
    };
    for (const auto& c : cases) {
        const TViewScale scale = TViewScale::Fit({800, 600}, c.area);
        EXPECT_EQ(scale.Factor, c.factor) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(scale.Origin, c.origin) << c.area.width() << "x" << c.area.height();
    }
}

TEST(ViewScale, AreaPointsMapBackToTheViewPixelUnderThem)
{
    const TViewScale scale = TViewScale::Fit({800, 600}, {2560, 1600});
    struct Case
    {
        QPoint area;
        QPoint view;
    };
    // Here x = 480 and 481 share view column 0. Left of the origin the division must round down:
    // (479 - 480) / 2 gives -1, where plain integer division would give 0, a column inside the
    // view.
    const Case cases[] = {
        {{480, 200}, {0, 0}},
        {{481, 201}, {0, 0}},
        {{482, 200}, {1, 0}},
        {{2079, 1399}, {799, 599}},
        {{1280, 800}, {400, 300}},
        // The border lies outside the view, on the side it is on.
        {{479, 199}, {-1, -1}},
        {{0, 0}, {-240, -100}},
        {{2080, 1400}, {800, 600}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scale.ToView(c.area), c.view) << c.area.x() << ", " << c.area.y();
    }
    EXPECT_EQ(scale.ToArea(QRect(0, 0, 800, 600)), QRect(480, 200, 1600, 1200));
    // The position is scaled and shifted, 10 * 2 + 480 = 500, but the size is only scaled, 3 * 2 =
    // 6.
    EXPECT_EQ(scale.ToArea(QRect(10, 20, 3, 4)), QRect(500, 240, 6, 8));

    const TViewScale windowed = TViewScale::Fit({800, 600}, {800, 600});
    EXPECT_EQ(windowed.ToView({123, 45}), QPoint(123, 45));
    EXPECT_EQ(windowed.ToArea(QRect(0, 0, 800, 600)), QRect(0, 0, 800, 600));
}
