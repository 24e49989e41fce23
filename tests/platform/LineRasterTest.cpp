#include "platform/drawing/LineRaster.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Line
{
    int x1, y1, x2, y2, width;
};

// Every line from the middle of a square, for each end within `reach` of it along both axes.
std::vector<Line> AllDirections(int reach, int width)
{
    std::vector<Line> lines;
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dy = -reach; dy <= reach; ++dy) {
            lines.push_back({reach + 8, reach + 8, reach + 8 + dx, reach + 8 + dy, width});
        }
    }
    return lines;
}

bool RasterHas(const LineRaster& raster, std::int64_t x, std::int64_t y)
{
    const LineSpan span = raster.Row(y);
    return x >= span.first && x <= span.last;
}

// The line as QPainter paints it on a side x side image, without smoothing, with round ends.
QImage PaintedByQt(const Line& line, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::white, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    return image;
}

// The pixels of the square where the raster and Qt's painting differ; also counts Qt's.
int DifferingFromQt(const Line& line, int side, int* qtPixels = nullptr)
{
    const QImage painted = PaintedByQt(line, side);
    const LineRaster raster(line.x1, line.y1, line.x2, line.y2, line.width);
    int differing = 0;
    for (int y = 0; y < side; ++y) {
        const LineSpan span = raster.Row(y);
        for (int x = 0; x < side; ++x) {
            const bool byQt = painted.pixel(x, y) == qRgb(255, 255, 255);
            differing += byQt != (x >= span.first && x <= span.last) ? 1 : 0;
            if (qtPixels != nullptr) {
                *qtPixels += byQt ? 1 : 0;
            }
        }
    }
    return differing;
}

// The wide pen's rule as written, pixel by pixel: the centre (x + 1/2, y + 1/2) within w / 2 of
// the segment between the ends, a tie counting below the nearest point or level and right of it.
// In half pixels, with the nearest point as a fraction of the segment (along / length2).
bool WideRuleHas(const Line& line, std::int64_t x, std::int64_t y)
{
    const std::int64_t cx = 2 * x + 1;
    const std::int64_t cy = 2 * y + 1;
    const std::int64_t ax = 2 * std::int64_t{line.x1};
    const std::int64_t ay = 2 * std::int64_t{line.y1};
    const std::int64_t dx = 2 * std::int64_t{line.x2} - ax;
    const std::int64_t dy = 2 * std::int64_t{line.y2} - ay;
    const std::int64_t length2 = dx * dx + dy * dy;
    std::int64_t along = (cx - ax) * dx + (cy - ay) * dy;
    along = length2 == 0 ? 0 : std::clamp<std::int64_t>(along, 0, length2);
    // The offset from the nearest point, scaled by length2 to stay whole.
    const std::int64_t scale = length2 == 0 ? 1 : length2;
    const std::int64_t offX = (cx - ax) * scale - along * dx;
    const std::int64_t offY = (cy - ay) * scale - along * dy;
    const std::int64_t distance2 = offX * offX + offY * offY;
    const std::int64_t reach2 = std::int64_t{line.width} * line.width * scale * scale;
    if (distance2 != reach2) {
        return distance2 < reach2;
    }
    return offY > 0 || (offY == 0 && offX > 0);
}

// The raster's pixels in the window from (left, top), width x height, one string a row.
std::vector<std::string> Picture(const Line& line, int left, int top, int width, int height)
{
    const LineRaster raster(line.x1, line.y1, line.x2, line.y2, line.width);
    std::vector<std::string> rows;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) {
            row += RasterHas(raster, x, y) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// A thin pen sets exactly Qt's pixels for an aliased cosmetic line: the ends, the rounding of
// each step and the ties, in every direction and length up to 64 pixels.
TEST(ThinLines, AreQtsPixelsInEveryDirection)
{
    const int reach = 64;
    const int side = 2 * reach + 17;
    for (const int width : {0, 1}) {
        for (const Line& line : AllDirections(reach, width)) {
            ASSERT_EQ(DifferingFromQt(line, side), 0)
                << "width " << width << " to " << line.x2 - line.x1 << "," << line.y2 - line.y1;
        }
    }
    // Elsewhere on the surface, with both ends moved.
    for (const Line& line : {Line{3, 140, 141, 7, 1}, Line{140, 139, 2, 100, 1},
                             Line{77, 2, 60, 142, 1}, Line{9, 9, 9, 9, 1}}) {
        EXPECT_EQ(DifferingFromQt(line, side), 0) << line.x1 << "," << line.y1;
    }
}

// The rows a wide line is found in are the written rule's pixels, in every direction, for even
// and odd pens, on either side of (0, 0).
TEST(WideLines, AreThePixelsWithinHalfThePenOfTheSegment)
{
    for (const int width : {2, 3, 4, 5, 6, 7, 12}) {
        for (const int shift : {0, -40}) {
            for (Line line : AllDirections(20, width)) {
                line.x1 += shift;
                line.x2 += shift;
                line.y2 += shift;
                const LineRaster raster(line.x1, line.y1, line.x2, line.y2, width);
                int differing = 0;
                for (int y = -80; y < 80; ++y) {
                    const LineSpan span = raster.Row(y);
                    for (int x = -80; x < 80; ++x) {
                        const bool inRow = x >= span.first && x <= span.last;
                        differing += inRow != WideRuleHas(line, x, y) ? 1 : 0;
                    }
                    if (y < raster.Top() || y > raster.Bottom()) {
                        EXPECT_GT(span.first, span.last) << "row " << y << " is outside";
                    }
                }
                ASSERT_EQ(differing, 0) << "width " << width << " from " << line.x1 << ","
                                        << line.y1 << " to " << line.x2 << "," << line.y2;
            }
        }
    }
}

TEST(WideLines, HaveRoundEndsAsThickAsThePen)
{
    const struct
    {
        const char* name;
        Line line;
        std::vector<std::string> picture; // from (-4, -3)
    } cases[] = {
        {"3 pixels, level: odd pens centred on the row, a disc's end past each end",
         {0, 0, 4, 0, 3},
         {"..........", "..........", "...######.", "...######.", "....####..", ".........."}},
        {"2 pixels, level: even pens a row more above",
         {0, 0, 3, 0, 2},
         {"..........", "..........", "...#####..", "...#####..", ".........."}},
        {"3 pixels, diagonal",
         {0, 0, 3, 3, 3},
         {"..........", "..........", "...###....", "...####...", "...#####..", "....####..",
          ".....###..", ".........."}},
        {"5 pixels, steep",
         {0, 0, 1, 4, 5},
         {"..........", "..####....", "..####....", "..#####...", "..#####...", "..#####...",
          "..#####...", "...####...", "...####...", ".........."}},
        {"5 pixels, a point: the disc alone",
         {0, 0, 0, 0, 5},
         {"..........", "..####....", "..####....", "..####....", "..####....", ".........."}},
    };
    for (const auto& c : cases) {
        const Line& line = c.line;
        EXPECT_EQ(Picture(line, -4, -3, 10, static_cast<int>(c.picture.size())), c.picture)
            << c.name;
        // The same pixels from the other end, and moved with the line.
        EXPECT_EQ(Picture({line.x2, line.y2, line.x1, line.y1, line.width}, -4, -3, 10,
                          static_cast<int>(c.picture.size())),
                  c.picture)
            << c.name << ", the other way";
        EXPECT_EQ(Picture({line.x1 - 50, line.y1 + 7, line.x2 - 50, line.y2 + 7, line.width}, -54,
                          4, 10, static_cast<int>(c.picture.size())),
                  c.picture)
            << c.name << ", moved";
    }
}

// Every pen draws the same line from either end.
TEST(Lines, AreTheSameFromEitherEnd)
{
    for (const int width : {1, 3, 4, 5}) {
        for (const Line& line : AllDirections(24, width)) {
            const LineRaster forth(line.x1, line.y1, line.x2, line.y2, width);
            const LineRaster back(line.x2, line.y2, line.x1, line.y1, width);
            for (int y = 0; y < 64; ++y) {
                const LineSpan a = forth.Row(y);
                const LineSpan b = back.Row(y);
                const bool same = (a.first > a.last && b.first > b.last) ||
                                  (a.first == b.first && a.last == b.last);
                ASSERT_TRUE(same) << "width " << width << " to " << line.x2 << "," << line.y2
                                  << ", row " << y;
            }
        }
    }
}

// Wide pens part from Qt's only where its flattened round ends and its own tie-breaking decide:
// about one pixel in 700 (a line half a pixel off would differ in one in five).
TEST(WideLines, StayCloseToQtsRoundEndedPen)
{
    const int reach = 32;
    const int side = 2 * reach + 17;
    for (const int width : {2, 3, 4, 5, 6}) {
        int differing = 0;
        int painted = 0;
        for (const Line& line : AllDirections(reach, width)) {
            const int here = DifferingFromQt(line, side, &painted);
            if (line.x1 != line.x2 || line.y1 != line.y2) {
                EXPECT_LE(here, 32) << "width " << width << " to " << line.x2 << "," << line.y2;
            }
            differing += here;
        }
        EXPECT_LT(differing * 300, painted)
            << "width " << width << ": " << differing << " of " << painted;
    }
}

// Ends far off: a thin line keeps every column in one row, in order; a wide one is cut at 2^28
// pixels, its rounded end there.
TEST(Lines, ReachFarWithoutOverflow)
{
    const LineRaster thin(INT_MIN, 0, INT_MAX, 200000, 1);
    std::int64_t next = INT_MIN;
    for (std::int64_t y = thin.Top(); y <= thin.Bottom(); ++y) {
        const LineSpan span = thin.Row(y);
        if (span.first > span.last) {
            continue;
        }
        ASSERT_EQ(span.first, next) << "row " << y;
        next = span.last + 1;
    }
    EXPECT_EQ(next, std::int64_t{INT_MAX} + 1);
    EXPECT_EQ(thin.Row(thin.Top()).first, INT_MIN);

    const std::int64_t far = std::int64_t{1} << 28;
    const LineRaster wide(INT_MIN, 0, INT_MAX, 0, 5);
    const LineSpan middle = wide.Row(0);
    EXPECT_EQ(middle.first, -far - 2);
    EXPECT_EQ(middle.last, far + 1);
    EXPECT_GT(wide.Row(-3).first, wide.Row(-3).last);
    EXPECT_EQ(wide.Row(2).first, -far);
}
