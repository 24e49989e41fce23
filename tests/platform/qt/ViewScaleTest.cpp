/*
 * Checks how an 800 by 600 view is magnified by a whole factor and centred in a larger area, and
 * how coordinates travel between the two. Fit picks Factor and Origin, and the mapping tests use
 * its result for 2560 by 1600: factor 2, origin (480, 200). The drawing tests set the two fields
 * by hand instead, and use ToView and ToArea to work out what each area pixel should hold after
 * Show.
 */
#include "platform/qt/ViewScale.h"

#include <gtest/gtest.h>

TEST(ViewScale, TheLargestWholeFactorThatFitsCentredInTheArea)
{
    struct Case
    {
        QSize area;
        int factor;
        QPoint origin;
    };
    // The smaller of the two ratios decides: 1599 / 800 gives 1 although 1200 / 600 gives 2.
    // Origin is half the leftover, so (1599 - 800) / 2 drops to 399. The factor stays at least 1,
    // so an area of 640 by 480 gets a negative origin, (640 - 800) / 2 = -80.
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
    // Each point is (area - origin) / factor, rounded down and not towards zero: 479 gives -1 / 2,
    // which must be -1, or the border column beside the view would count as view column 0.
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
    EXPECT_EQ(scale.ToArea(QRect(10, 20, 3, 4)), QRect(500, 240, 6, 8));

    const TViewScale windowed = TViewScale::Fit({800, 600}, {800, 600});
    EXPECT_EQ(windowed.ToView({123, 45}), QPoint(123, 45));
    EXPECT_EQ(windowed.ToArea(QRect(0, 0, 800, 600)), QRect(0, 0, 800, 600));
}

TEST(ViewScale, ARectangleOfTheAreaShowsTheViewPixelsItTouches)
{
    const TViewScale scale = TViewScale::Fit({800, 600}, {2560, 1600});
    struct Case
    {
        QRect area;
        QRect view;
    };
    // Both edges are mapped and the result is cut to the view. From 2070 the first column is (2070
    // - 480) / 2 = 795, and only 5 columns remain before 800. A rectangle wholly in the border
    // gives an empty result.
    const Case cases[] = {
        {{480, 200, 2, 2}, {0, 0, 1, 1}},
        // Half a block on each side still takes in the whole view pixel.
        {{481, 201, 2, 2}, {0, 0, 2, 2}},
        {{0, 0, 2560, 1600}, {0, 0, 800, 600}},
        {{0, 0, 100, 100}, {}},
        {{2070, 1390, 100, 100}, {795, 595, 5, 5}},
    };
    for (const auto& c : cases) {
        const QRect view = scale.ViewUnder(c.area, {800, 600});
        // For an empty result only emptiness is compared, since empty QRects can differ in
        // position and size.
        EXPECT_EQ(view.isEmpty(), c.view.isEmpty()) << c.area.x() << ", " << c.area.y();
        if (!c.view.isEmpty()) {
            EXPECT_EQ(view, c.view) << c.area.x() << ", " << c.area.y();
        }
    }
}

TEST(ViewScale, ShowingMakesSquareBlocksOfThePartAskedForOnlyWhereTheyShow)
{
    QImage view(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            view.setPixel(x, y, qRgb(x * 30, y * 40, 200));
        }
    }
    const QRgb border = qRgb(1, 2, 3);
    for (int factor : {1, 2, 3, 5}) {
        TViewScale scale;
        scale.Factor = factor;
        scale.Origin = QPoint(3, 2);
        // With the origin at (3, 2) this leaves 4 columns and 2 rows of border beyond the
        // magnified view, so writes past any edge show up.
        QImage area(view.size() * factor + QSize(7, 4), QImage::Format_RGB32);
        area.fill(border);
        const QRect part(2, 1, 3, 4);
        scale.Show(view, part, area);
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const QPoint source = scale.ToView({x, y});
                const QRgb expected = part.contains(source) ? view.pixel(source) : border;
                ASSERT_EQ(area.pixel(x, y), expected)
                    << "factor " << factor << " at " << x << ", " << y;
            }
        }
    }
}

TEST(ViewScale, ShowingLeavesOutTheBlocksThatFallOutsideTheArea)
{
    QImage view(8, 6, QImage::Format_RGB32);
    view.fill(qRgb(200, 100, 50));
    TViewScale scale;
    scale.Factor = 3;
    scale.Origin = QPoint(-4, -2);
    // The area is smaller than the magnified view on every side: only the blocks that fit whole
    // are written, none past the area's pixels.
    QImage area(17, 13, QImage::Format_RGB32);
    area.fill(Qt::black);
    scale.Show(view, view.rect(), area);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QPoint source = scale.ToView({x, y});
            // With origin (-4, -2), column 1 covers x from -1 to 1 and is cut, so x 0 and 1 stay
            // black; column 6 covers 14 to 16 and just fits in the width of 17.
            const QRect block = scale.ToArea(QRect(source, QSize(1, 1)));
            const bool whole = area.rect().contains(block);
            ASSERT_EQ(area.pixel(x, y), whole ? qRgb(200, 100, 50) : qRgb(0, 0, 0))
                << x << ", " << y;
        }
    }
}
