/*
 * Checks TCanvas pixel by pixel: a test draws into a small PixelBuffer filled with one known
 * colour, turns the buffer into a QImage through Shown, and asks the helpers which box, colours or
 * row pattern came out. The expected values are written as literal boxes and letter strings, or
 * come from a second drawing to compare with: a larger surface, Qt's painter, a LineRaster or an
 * earlier picture. Tests that run through several cases start each from a fresh background, while
 * pen, brush and font settings stay on a canvas until set again. Later tests also read
 * TakeChanges, which hands over the rectangles changed since it was last called, so the order of
 * drawing and taking matters there.
 */
#include "platform/Canvas.h"
#include "platform/Bitmap.h"
#include "platform/drawing/LineRaster.h"
#include "tests/support/PixelImage.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The three channels differ, so swapping red and blue gives (30, 20, 10), which matches none of
// the test colours.
constexpr TColor kBackground = RGB(10, 20, 30);
// Pen and brush are each other's red-blue mirror: a channel swap would turn a 'P' into a 'B' in
// the profiles instead of going unnoticed.
constexpr TColor kPen = RGB(200, 0, 0);
constexpr TColor kBrush = RGB(0, 0, 200);
// The canvas tells its changes as rows of its tiles.
constexpr int kTile = 32;

// Both ends are inside the box, unlike TRect and the shape calls, which leave out right and
// bottom. FillRect({2, 3, 6, 8}) is therefore expected as Box{2, 3, 5, 7}.
struct Box
{
    int left;
    int top;
    int right; // inclusive
    int bottom;
    bool operator==(const Box&) const = default;
};

// GoogleTest finds this operator through the namespace of Box and prints readable bounds when an
// EXPECT_EQ fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "[" << box.left << ".." << box.right << "] x [" << box.top << ".." << box.bottom
               << "]";
}

// Pixels of the background colour, written in the buffer's own 0xffRRGGBB terms so that a
// mix-up of the program's colour byte order shows.
PixelBuffer Background(int width, int height)
{
    return PixelBuffer(width, height, qRgb(10, 20, 30));
}

// What the canvas drew, as Qt's image.
QImage Shown(const TCanvas& canvas)
{
    return ImageOf(canvas.Buffer());
}

// Takes the pixel apart with Qt's accessors and rebuilds it with RGB, so that comparisons with
// TColor constants do not depend on how either type orders its bytes.
TColor ColourAt(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The smallest box holding every pixel that is not background; all -1 when there is none.
Box DrawnBounds(const QImage& image)
{
    // The starting values lose to the first drawn pixel on all four sides: min replaces INT_MAX,
    // max replaces -1. A single pixel at (1, 1) gives {1, 1, 1, 1}.
    Box box{INT_MAX, INT_MAX, -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ColourAt(image, x, y) != kBackground) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    // With no drawn pixel, left and top are still INT_MAX, so the result is put into the one form
    // that the tests compare with. right serves as the sign, since a found pixel makes it 0 or
    // more.
    return box.right < 0 ? Box{-1, -1, -1, -1} : box;
}

std::set<TColor> ColoursOf(const QImage& image)
{
    std::set<TColor> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(ColourAt(image, x, y));
        }
    }
    return colours;
}

// One letter per pixel along a row from x = first: '.' background, 'P' pen, 'B' brush.
std::string RowProfile(const QImage& image, int y, int first, int last)
{
    std::string profile;
    for (int x = first; x <= last; ++x) {
        const TColor colour = ColourAt(image, x, y);
        // A colour outside the three becomes '?', so a blended or wrongly ordered pixel shows at
        // its place in the failure message.
        profile += colour == kBackground ? '.'
                   : colour == kPen      ? 'P'
                   : colour == kBrush    ? 'B'
                                         : '?';
    }
    return profile;
}

// Copies the column into an image one pixel high and lets RowProfile name the colours, so both
// profiles share one set of letters. Rows 2..15 become 14 pixels, with row 2 at x = 0; both ends
// must lie inside the image.
std::string ColumnProfile(const QImage& image, int x, int first, int last)
{
    QImage column(last - first + 1, 1, QImage::Format_RGB32);
    for (int y = first; y <= last; ++y) {
        column.setPixel(y - first, 0, image.pixel(x, y));
    }
    return RowProfile(column, 0, 0, last - first);
}

// Holds when the used colours are a subset of the allowed ones. An allowed colour may be absent,
// which lets cases that draw nothing pass; tests that need a colour to appear compare ColoursOf
// for equality instead. std::includes needs sorted ranges, which std::set provides.
bool UsesOnly(const QImage& image, const std::set<TColor>& allowed)
{
    const std::set<TColor> used = ColoursOf(image);
    return std::includes(allowed.begin(), allowed.end(), used.begin(), used.end());
}

// A canvas on a 40 x 30 image of the background colour, pen and brush in the test colours.
class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest() : pixels(Background(40, 30)), canvas(&pixels)
    {
        canvas.Pen.Color = kPen;
        canvas.Brush.Color = kBrush;
    }

    // Must stay declared before canvas: members are built in this order, and canvas is given the
    // address of pixels. It also makes the buffer outlive the canvas on destruction.
    PixelBuffer pixels;
    TCanvas canvas;
};

TEST_F(CanvasTest, PixelsKeepTheProgramsColourByteOrder)
{
    // Three different channel values make a swapped order visible. The colour is checked in the
    // buffer itself and through the canvas, because a write and a read that both swapped would
    // cancel out.
    canvas.Pixels(3, 4) = RGB(1, 2, 3);
    EXPECT_EQ(Shown(canvas).pixel(3, 4), qRgb(1, 2, 3));
    EXPECT_EQ(static_cast<TColor>(canvas.Pixels(3, 4)), RGB(1, 2, 3));
    const TCanvas& readOnly = canvas;
    EXPECT_EQ(readOnly.Pixels(3, 4), RGB(1, 2, 3));
    EXPECT_EQ(readOnly.Pixels(0, 0), kBackground);
}

TEST_F(CanvasTest, PixelsOutsideTheImageAreIgnoredAndReadBlack)
{
    const QImage before = Shown(canvas);
    // 40 and 30 are the first column and row past the image, and -1 the last before it. The
    // INT_MIN, INT_MAX pair would overflow if an offset were computed before the bounds check.
    const struct
    {
        int x;
        int y;
    } outside[] = {{-1, 0}, {0, -1}, {40, 0}, {0, 30}, {40, 30}, {INT_MIN, INT_MAX}};
    for (const auto& point : outside) {
        // Writing white and then reading black shows that the write is not remembered anywhere;
        // the final comparison shows that it did not land on another pixel, such as the start of
        // the next row for x = 40.
        canvas.Pixels(point.x, point.y) = clWhite;
        EXPECT_EQ(static_cast<TColor>(canvas.Pixels(point.x, point.y)), clBlack)
            << point.x << "," << point.y;
    }
    EXPECT_EQ(Shown(canvas), before);
}

TEST_F(CanvasTest, PixelCopiesItsColourFromAnotherPixel)
{
    canvas.Pixels(3, 4) = RGB(1, 2, 3);
    // Both sides are what the writable Pixels returns, so this goes through assignment between two
    // such objects. It has to copy the colour; copying the position instead would leave (5, 6) as
    // background.
    canvas.Pixels(5, 6) = canvas.Pixels(3, 4);
    EXPECT_EQ(Shown(canvas).pixel(5, 6), qRgb(1, 2, 3));
}

TEST_F(CanvasTest, CoordinatesFarBeyondTheSurfaceAreCutLikeAnyOthers)
{
    // Each call covers the whole 40 x 30 surface with the brush, its outline far outside.
    const std::function<void(TCanvas&)> calls[] = {
        [](TCanvas& c) {
            // The width of this rectangle, INT_MAX - INT_MIN, does not fit an int, so the cut to
            // the surface has to come before any such subtraction in int.
            c.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        },
        [](TCanvas& c) { c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
        [](TCanvas& c) { c.Ellipse(-1000000000, -1000000000, 1000000040, 1000000030); },
    };
    for (const auto& call : calls) {
        canvas.Rewrite() = Background(40, 30);
        // A pen wider than one pixel also pushes the outline past coordinates that already sit at
        // the limits of int. Seeing the brush colour alone then proves that no wrapped outline
        // came back onto the surface.
        canvas.Pen.Width = 3;
        call(canvas);
        EXPECT_EQ(ColoursOf(Shown(canvas)), (std::set<TColor>{kBrush}));
    }
    canvas.Rewrite() = Background(40, 30);
    const QImage before = Shown(canvas);
    TBitmap picture;
    // The size matters for the calls below: a 5 pixel wide picture placed at INT_MAX - 2 would
    // have its right edge beyond INT_MAX, and a wrapped edge could look like one that crosses the
    // surface.
    picture.SetSize(5, 5);
    canvas.TextOut(INT_MAX - 3, INT_MAX - 3, "999");
    canvas.TextOut(INT_MIN, INT_MIN, "999");
    canvas.Draw(INT_MAX - 2, INT_MAX - 2, picture);
    canvas.Draw(INT_MIN, INT_MIN, picture);
    canvas.Ellipse(INT_MAX - 4, INT_MIN, INT_MAX, INT_MIN + 4);
    EXPECT_EQ(Shown(canvas), before);
}

TEST_F(CanvasTest, DrawingLeavesEarlierCopiesOfTheImageAlone)
{
    canvas.Pixels(1, 1) = kPen;
    // Taken between two drawings on purpose. The image must hold the pixel written before it and
    // stay unaffected by the pixel and the ellipse that follow, even if it shares memory with the
    // buffer.
    const QImage snapshot = Shown(canvas);
    canvas.Pixels(2, 2) = kPen;
    canvas.Ellipse(5, 5, 9, 9);
    EXPECT_EQ(ColourAt(snapshot, 1, 1), kPen);
    EXPECT_EQ(ColourAt(snapshot, 2, 2), kBackground);
    EXPECT_EQ(DrawnBounds(snapshot), (Box{1, 1, 1, 1}));
    EXPECT_EQ(ColourAt(Shown(canvas), 2, 2), kPen);
}

TEST_F(CanvasTest, FollowsTheImageWhenItsOwnerReplacesIt)
{
    canvas.Pixels(1, 1) = kPen;
    canvas.Rewrite() = Background(60, 50);
    EXPECT_EQ(canvas.Width(), 60);
    EXPECT_EQ(canvas.Height(), 50);
    // This point lies outside the former 40 x 30 image, so the write lands only if the canvas goes
    // by the new size.
    canvas.Pixels(55, 45) = kPen;
    EXPECT_EQ(ColourAt(Shown(canvas), 55, 45), kPen);

    canvas.Rewrite() = Background(8, 6);
    // The same point is now outside the 8 x 6 image and must be ignored, while (7, 5) is its last
    // pixel. A canvas still working with the 60 x 50 size would write past the smaller buffer
    // here.
    canvas.Pixels(55, 45) = kPen;
    canvas.Pixels(7, 5) = kPen;
    EXPECT_EQ(DrawnBounds(Shown(canvas)), (Box{7, 5, 7, 5}));

    // An empty buffer has no pixel to address. The calls that follow must return without touching
    // memory, so getting to the last check is itself part of the test.
    canvas.Rewrite() = PixelBuffer();
    canvas.Pixels(0, 0) = kPen;
    canvas.Ellipse(0, 0, 5, 5);
    canvas.TextOut(0, 0, "1");
    EXPECT_EQ(canvas.Width(), 0);
}

TEST_F(CanvasTest, FillRectCoversLeftTopToRightBottomExclusiveWhateverTheBrushStyle)
{
    // Right and bottom are left out: {2, 3, 6, 8} paints columns 2..5 and rows 3..7. The reversed
    // {6, 8, 2, 3} and the zero-width {4, 4, 4, 9} paint nothing; FillRect does not swap its
    // corners, while Rectangle and Ellipse do.
    const struct
    {
        TRect rect;
        Box expected;
    } cases[] = {
        {{2, 3, 6, 8}, {2, 3, 5, 7}},         {{0, 0, 1, 1}, {0, 0, 0, 0}},
        {{-5, -5, 3, 3}, {0, 0, 2, 2}},       {{35, 25, 100, 100}, {35, 25, 39, 29}},
        {{6, 8, 2, 3}, {-1, -1, -1, -1}},     {{4, 4, 4, 9}, {-1, -1, -1, -1}},
        {{-9, -9, -1, -1}, {-1, -1, -1, -1}},
    };
    // A clear brush stops Rectangle and Ellipse from filling, but FillRect still paints in the
    // brush colour, so both styles share one table of expected boxes.
    for (const TBrushStyle style : {bsSolid, bsClear}) {
        for (const auto& c : cases) {
            canvas.Rewrite() = Background(40, 30);
            canvas.Brush.Style = style;
            canvas.FillRect(c.rect);
            EXPECT_EQ(DrawnBounds(Shown(canvas)), c.expected)
                << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
            EXPECT_TRUE(UsesOnly(Shown(canvas), {kBackground, kBrush}));
        }
    }
}

enum class Shape { Rectangle, Ellipse };

// Lets one table of coordinates and bounds serve both shapes, as they must reach the same outer
// box.
void DrawShape(TCanvas& canvas, Shape shape, int x1, int y1, int x2, int y2)
{
    if (shape == Shape::Rectangle) {
        canvas.Rectangle(x1, y1, x2, y2);
    } else {
        canvas.Ellipse(x1, y1, x2, y2);
    }
}

TEST_F(CanvasTest, ShapesExcludeTheRightAndBottomEdgeAndCentreWidePens)
{
    // With pen 1, corners (5, 5) and (15, 12) give columns 5..14 and rows 5..11. Odd widths grow
    // evenly on both sides: pen 3 gives 4..15, pen 5 gives 3..16. With pen 2 the extra pixel goes
    // right and down, giving 5..15 and 5..12. Width 0 draws like width 1, swapped corners draw the
    // same shape, and a box without width draws nothing.
    const struct
    {
        int x1, y1, x2, y2, penWidth;
        Box expected;
    } cases[] = {
        {2, 2, 6, 6, 1, {2, 2, 5, 5}},      {6, 6, 2, 2, 1, {2, 2, 5, 5}},
        {5, 5, 15, 12, 1, {5, 5, 14, 11}},  {5, 5, 15, 12, 3, {4, 4, 15, 12}},
        {5, 5, 15, 12, 2, {5, 5, 15, 12}},  {5, 5, 15, 12, 5, {3, 3, 16, 13}},
        {5, 5, 15, 12, 0, {5, 5, 14, 11}},  {5, 5, 6, 6, 1, {5, 5, 5, 5}},
        {5, 5, 5, 12, 1, {-1, -1, -1, -1}},
    };
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        for (const auto& c : cases) {
            canvas.Rewrite() = Background(40, 30);
            canvas.Pen.Width = c.penWidth;
            // Without a fill, the measured bounds and colours come from the pen alone.
            canvas.Brush.Style = bsClear;
            DrawShape(canvas, shape, c.x1, c.y1, c.x2, c.y2);
            EXPECT_EQ(DrawnBounds(Shown(canvas)), c.expected)
                << (shape == Shape::Rectangle ? "Rectangle(" : "Ellipse(") << c.x1 << "," << c.y1
                << "," << c.x2 << "," << c.y2 << ") pen " << c.penWidth;
            EXPECT_TRUE(UsesOnly(Shown(canvas), {kBackground, kPen}));
        }
    }
}

TEST_F(CanvasTest, RectangleOutlineLiesOnTheBoxAndTheBrushFillsInsideUnlessClear)
{
    // Rectangle(5, 5, 15, 13): the one-pixel outline runs through columns 5 and 14, rows 5 and 12.
    const struct
    {
        int penWidth;
        TBrushStyle style;
        std::string row8;    // columns 2..17
        std::string column9; // rows 2..15
    } cases[] = {
        {1, bsSolid, "...PBBBBBBBBP...", "...PBBBBBBP..."},
        {1, bsClear, "...P........P...", "...P......P..."},
        {3, bsSolid, "..PPPBBBBBBPPP..", "..PPPBBBBPPP.."},
        {3, bsClear, "..PPP......PPP..", "..PPP....PPP.."},
    };
    // In the profiles, the first letter stands for column 2 or row 2. With pen 3 the outline takes
    // columns 4..6 and 13..15, so the fill shrinks to 7..12: the pen lies over the brush on the
    // inner side as well.
    for (const auto& c : cases) {
        canvas.Rewrite() = Background(40, 30);
        canvas.Pen.Width = c.penWidth;
        canvas.Brush.Style = c.style;
        canvas.Rectangle(5, 5, 15, 13);
        EXPECT_EQ(RowProfile(Shown(canvas), 8, 2, 17), c.row8) << "pen " << c.penWidth;
        EXPECT_EQ(ColumnProfile(Shown(canvas), 9, 2, 15), c.column9) << "pen " << c.penWidth;
    }
}

TEST_F(CanvasTest, EllipseBrushFillsInsideTheOutlineUnlessClear)
{
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
    canvas.Ellipse(5, 5, 15, 13);
    // Row 8 and column 9 pass through the middle, where the ellipse touches its box, so the pen
    // shows at columns 5 and 14 and at rows 5 and 12, just as it would for a rectangle.
    EXPECT_EQ(RowProfile(Shown(canvas), 8, 3, 16), "..PBBBBBBBBP..");
    EXPECT_EQ(ColumnProfile(Shown(canvas), 9, 3, 14), "..PBBBBBBP..");

    canvas.Rewrite() = Background(40, 30);
    canvas.Brush.Style = bsClear;
    canvas.Ellipse(5, 5, 15, 13);
    EXPECT_EQ(RowProfile(Shown(canvas), 8, 3, 16), "..P........P..");
}

TEST_F(CanvasTest, ParticleEllipseIsASolidBlotInItsPenColour)
{
    // How the explosions draw a particle: a 4 x 4 box, pen width 3, clear brush.
    canvas.Pen.Width = 3;
    canvas.Brush.Style = bsClear;
    const int sx = 20;
    const int sy = 15;
    // The corners (18, 13) and (22, 17) put the outline on columns 18..21 and rows 13..16. The pen
    // adds one pixel around, giving 17..22 and 12..17, and one pixel inwards, which covers the 2 x
    // 2 middle although the brush is clear.
    canvas.Ellipse(sx - 2, sy - 2, sx + 2, sy + 2);
    EXPECT_EQ(DrawnBounds(Shown(canvas)), (Box{sx - 3, sy - 3, sx + 2, sy + 2}));
    EXPECT_EQ(ColoursOf(Shown(canvas)), (std::set<TColor>{kBackground, kPen}));
    for (int y = sy - 2; y <= sy + 1; ++y) {
        EXPECT_EQ(RowProfile(Shown(canvas), y, sx - 2, sx + 1), "PPPP") << "row " << y;
    }
}

// Whether the pixels of a colour enclose a point: a walk over the other pixels from the point
// never reaches the image's border.
bool Encloses(const QImage& image, TColor wall, int x, int y)
{
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
    std::vector<std::pair<int, int>> todo{{x, y}};
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        // Comes before the index is computed, since neighbours are pushed without a check.
        // Stepping off the image is exactly how an opening in the wall is found.
        if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) {
            return false;
        }
        const auto index = static_cast<std::size_t>(py * image.width() + px);
        if (seen[index] || ColourAt(image, px, py) == wall) {
            continue;
        }
        seen[index] = true;
        // Steps go in the four straight directions only, so an outline whose pixels touch just at
        // their corners still counts as closed. With diagonal steps the walk would slip through a
        // thin curve.
        todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    return true;
}

TEST(CanvasEllipse, OutlinesAreClosedAndSymmetricAtEverySize)
{
    // 20 x 20 is the nova stock's circle; 300 x 280 is larger than any shape kept ready-made.
    const struct
    {
        int width, height, penWidth;
    } cases[] = {{20, 20, 1}, {3, 9, 1}, {17, 6, 1}, {20, 20, 3}, {300, 280, 1}, {301, 281, 2}};
    for (const auto& c : cases) {
        // Ten pixels of background on each side: the walk in Encloses gets room outside the shape,
        // and the shape sits in the exact centre, which the comparison with the mirrored image
        // needs.
        PixelBuffer pixels = Background(c.width + 20, c.height + 20);
        TCanvas canvas(&pixels);
        canvas.Pen.Color = kPen;
        canvas.Brush.Style = bsClear;
        canvas.Pen.Width = c.penWidth;
        canvas.Ellipse(10, 10, 10 + c.width, 10 + c.height);
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 " pen " + std::to_string(c.penWidth);
        EXPECT_TRUE(Encloses(Shown(canvas), kPen, 10 + c.width / 2, 10 + c.height / 2)) << name;
        // An even pen puts its extra pixel to the right and below, so its outline is off centre by
        // design. Mirroring both ways at once is a half turn, so opposite points of the outline
        // are compared.
        if (c.penWidth % 2 == 1) {
            EXPECT_EQ(Shown(canvas), Shown(canvas).mirrored(true, true)) << name;
        }
    }
}

TEST(CanvasEllipse, SameShapeGivesTheSamePixelsWherever)
{
    PixelBuffer first = Background(60, 60);
    PixelBuffer second = Background(60, 60);
    TCanvas one(&first);
    TCanvas other(&second);
    for (TCanvas* canvas : {&one, &other}) {
        canvas->Pen.Color = kPen;
        canvas->Pen.Width = 3;
        canvas->Brush.Style = bsClear;
    }
    one.Ellipse(10, 10, 14, 14);
    other.Ellipse(30, 40, 34, 44);
    // The cut-outs are shifted by the same (20, 30) as the ellipses, so each shows its shape at
    // the same place with background around it.
    EXPECT_EQ(Shown(one).copy(5, 5, 15, 15), Shown(other).copy(25, 35, 15, 15));
}

// Every drawing call, given the offset of its position: clipping must cut it exactly where a
// larger surface shows it whole.
struct ClippedCall
{
    const char* name;
    std::function<void(TCanvas&, int dx, int dy)> draw;
};

const ClippedCall kClippedCalls[] = {
    {"FillRect",
     [](TCanvas& c, int dx, int dy) {
         c.FillRect({dx - 6, dy - 4, dx + 7, dy + 5});
     }},
    {"Rectangle", [](TCanvas& c, int dx, int dy) { c.Rectangle(dx - 6, dy - 4, dx + 7, dy + 5); }},
    {"Ellipse", [](TCanvas& c, int dx, int dy) { c.Ellipse(dx - 6, dy - 4, dx + 7, dy + 5); }},
    {"large Ellipse",
     [](TCanvas& c, int dx, int dy) { c.Ellipse(dx - 200, dy - 150, dx + 210, dy + 160); }},
    {"particle",
     [](TCanvas& c, int dx, int dy) {
         c.Pen.Width = 3;
         c.Brush.Style = bsClear;
         c.Ellipse(dx - 2, dy - 2, dx + 2, dy + 2);
     }},
    {"Pixels", [](TCanvas& c, int dx, int dy) { c.Pixels(dx, dy) = kPen; }},
    {"LineTo",
     [](TCanvas& c, int dx, int dy) {
         // A wide pen reaches into the surface even where the line between the two points lies
         // outside, so cutting by the end points alone would lose pixels.
         c.Pen.Width = 5;
         c.MoveTo(dx - 8, dy - 3);
         c.LineTo(dx + 8, dy + 4);
     }},
    // Too long to keep: laid out on the surface's rows.
    {"long LineTo",
     [](TCanvas& c, int dx, int dy) {
         c.Pen.Width = 5;
         c.MoveTo(dx - 300, dy - 200);
         c.LineTo(dx + 310, dy + 190);
         c.Pen.Width = 1;
         // Starts where the previous LineTo ended, at a point far outside the small surface. The
         // pen position must therefore be kept uncut, or this line would get another slope.
         c.LineTo(dx - 290, dy + 220);
     }},
    {"TextOut",
     [](TCanvas& c, int dx, int dy) {
         c.Font.Color = clYellow;
         c.TextOut(dx - 10, dy - 6, "Очки 987");
     }},
    {"Draw",
     [](TCanvas& c, int dx, int dy) {
         TBitmap picture;
         picture.SetSize(9, 7);
         picture.Canvas().Brush.Color = kPen;
         picture.Canvas().Ellipse(0, 0, 9, 7);
         // Makes the picture's corner colour see-through, so the cut is tested together with
         // skipped pixels and not just on a solid block.
         picture.Transparent = true;
         c.Draw(dx - 4, dy - 3, picture);
     }},
};

TEST(CanvasClipping, EveryCallIsCutAtAllFourEdgesExactlyAsOnALargerSurface)
{
    const int width = 40;
    const int height = 30;
    const int margin = 20;
    // Positions that put the drawing across each edge, each corner, and wholly outside.
    const struct
    {
        int x, y;
    } positions[] = {{0, 15},  {40, 15}, {20, 0},  {20, 30}, {-1, -1},
                     {40, 30}, {20, 15}, {-9, 15}, {49, 34}, {-300, -300}};
    for (const ClippedCall& call : kClippedCalls) {
        for (const auto& at : positions) {
            PixelBuffer clipped = Background(width, height);
            // The larger surface adds 20 pixels on each side, and the comparison looks at its
            // middle 40 x 30. Position (0, 15) becomes (20, 35) there, so what the small canvas
            // has to cut at its left edge is drawn in full on the large one. Drawings that also
            // cross the large surface's border are cut there outside the compared part.
            PixelBuffer whole = Background(width + 2 * margin, height + 2 * margin);
            TCanvas small(&clipped);
            TCanvas large(&whole);
            for (TCanvas* canvas : {&small, &large}) {
                canvas->Pen.Color = kPen;
                canvas->Brush.Color = kBrush;
            }
            call.draw(small, at.x, at.y);
            call.draw(large, at.x + margin, at.y + margin);
            EXPECT_EQ(Shown(small), Shown(large).copy(margin, margin, width, height))
                << call.name << " at " << at.x << "," << at.y;
        }
    }
}

// A line is the pixels of its raster (LineRaster), short or long (kept or laid out where it is
// drawn), thin or wide, at any slope, and the same line anywhere on the surface. A thin line's
// raster is Qt's aliased cosmetic line; a wide pen's is a disc swept along the line, which Qt's
// round-ended pen follows but for about one pixel in 700.
TEST(CanvasLines, AreThePixelsOfTheirRaster)
{
    struct Line
    {
        int x1, y1, x2, y2, width;
    };
    // Fixed cases for what the random lines below do not reach: long lines, an even pen on an
    // exact vertical, ends far beyond both sides of the surface, and a nearly vertical line of
    // width 0 over 140000 rows high.
    std::vector<Line> lines = {{5, 5, 590, 420, 3},
                               {590, 10, 8, 590, 1},
                               {300, 20, 300, 580, 6},
                               {-900, 300, 1500, 280, 5},
                               {40, -70000, 41, 70000, 0}};
    // The fixed seed gives the same lines in each run, so a failure can be repeated.
    std::mt19937 random(5);
    // Both ends are included: pick(0, 6) takes the remainder by 7, giving 0..6. A plain remainder
    // is used because the standard fixes the numbers of mt19937 but not those of
    // uniform_int_distribution, which may differ between libraries.
    const auto pick = [&random](int from, int to) {
        return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1));
    };
    for (int i = 0; i < 200; ++i) {
        const int x1 = pick(100, 500);
        const int y1 = pick(100, 500);
        lines.push_back({x1, y1, x1 + pick(-60, 60), y1 + pick(-60, 60), pick(0, 6)});
        // The same shape elsewhere.
        const Line& last = lines.back();
        // The new Line is built from last before push_back may move the vector's storage; last
        // must not be used after this. The shift keeps the shape on the surface: the smallest x is
        // 100 - 60 - 37 = 3 and the largest y is 500 + 60 + 23 = 583.
        lines.push_back({last.x1 - 37, last.y1 + 23, last.x2 - 37, last.y2 + 23, last.width});
    }
    for (const Line& line : lines) {
        PixelBuffer drawn = Background(600, 600);
        TCanvas canvas(&drawn);
        canvas.Pen.Color = kPen;
        canvas.Pen.Width = line.width;
        canvas.MoveTo(line.x1, line.y1);
        canvas.LineTo(line.x2, line.y2);

        const LineRaster raster(line.x1, line.y1, line.x2, line.y2, line.width);
        QImage painted(600, 600, QImage::Format_RGB32);
        painted.fill(Qt::black);
        // Qt supplies the expected pixels for widths 0 and 1 alone; for wider pens this image
        // stays black and is not consulted. The inner scope ends the painter before the image is
        // read.
        if (line.width <= 1) {
            QPainter painter(&painted);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::white, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(line.x1, line.y1, line.x2, line.y2);
        }
        int differing = 0;
        const QImage written = Shown(canvas);
        for (int y = 0; y < 600; ++y) {
            // The span's two ends both belong to the line, as the comparison below shows. It
            // decides the expected pixels for widths of 2 and more.
            const LineSpan span = raster.Row(y);
            for (int x = 0; x < 600; ++x) {
                const bool inDrawn = ColourAt(written, x, y) != kBackground;
                const bool expected = line.width <= 1 ? painted.pixel(x, y) == qRgb(255, 255, 255)
                                                      : x >= span.first && x <= span.last;
                // Counts missing and surplus pixels alike. Summing them gives one message for each
                // line instead of one for each of 360000 pixels.
                differing += inDrawn != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "line " << line.x1 << "," << line.y1 << " to " << line.x2 << ","
                                << line.y2 << ", width " << line.width;
    }
}

TEST_F(CanvasTest, LineToDrawsWithThePenWidthAndMovesThePen)
{
    canvas.Pen.Width = 5;
    canvas.MoveTo(5, 10);
    canvas.LineTo(25, 10);
    // A pen of 5 centred on row 10 covers rows 8..12, and the profile starts at row 6.
    EXPECT_EQ(ColumnProfile(Shown(canvas), 15, 6, 14), "..PPPPP..");
    // No MoveTo before this one: it must go on from (25, 10), where the last line ended. The
    // vertical line then covers columns 23..27.
    canvas.LineTo(25, 25);
    EXPECT_EQ(RowProfile(Shown(canvas), 20, 21, 29), "..PPPPP..");
    EXPECT_EQ(ColoursOf(Shown(canvas)), (std::set<TColor>{kBackground, kPen}));

    canvas.Rewrite() = Background(40, 30);
    canvas.Pen.Width = 1;
    canvas.MoveTo(2, 2);
    canvas.LineTo(12, 12);
    // Stops before (12, 12), so the test makes no statement about whether a line's end point is
    // drawn.
    for (int i = 2; i < 12; ++i) {
        EXPECT_EQ(ColourAt(Shown(canvas), i, i), kPen) << i;
    }
    EXPECT_EQ(ColourAt(Shown(canvas), 2, 3), kBackground);
}

TEST_F(CanvasTest, DrawCopiesTheBitmapAtItsOwnSize)
{
    TBitmap picture;
    picture.SetSize(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Gives each pixel its own colour, so a shifted, flipped or scaled copy shows. Pixel
            // (4, 3) is RGB(54, 63, 70) and must arrive at (14, 23).
            picture.Canvas().Pixels(x, y) = RGB(50 + x, 60 + y, 70);
        }
    }
    canvas.Draw(10, 20, picture);
    EXPECT_EQ(DrawnBounds(Shown(canvas)), (Box{10, 20, 14, 23}));
    EXPECT_EQ(ColourAt(Shown(canvas), 10, 20), RGB(50, 60, 70));
    EXPECT_EQ(ColourAt(Shown(canvas), 14, 23), RGB(54, 63, 70));
}

// A window shows a bitmap that the game clears and draws whole every tick: the window's
// changes are the pixels that changed and no more, and a copy of its pixels taken between two
// frames keeps the frame it showed.
TEST(CanvasWindow, ABitmapsFramesChangeTheirChangedPixelsAloneAndLeaveCopiesAlone)
{
    PixelBuffer shown = Background(64, 48);
    TCanvas window(&shown);
    TBitmap frame;
    frame.SetSize(64, 48);
    // Clears and redraws the bitmap as a game tick does, copies it to the window and returns what
    // the window reports. Joining the rectangles in a QRegion makes the result independent of how
    // the canvas splits them up. The dot at (40, 20) never moves and lies in another tile than the
    // one at x = 5.
    const auto drawFrame = [&](int starY) {
        frame.Canvas().Brush.Color = clBlack;
        frame.Canvas().FillRect({0, 0, 64, 48});
        frame.Canvas().Pixels(5, starY) = clWhite;
        frame.Canvas().Pixels(40, 20) = clWhite;
        window.Draw(0, 0, frame);
        QRegion changed;
        for (const Rect& rect : window.TakeChanges()) {
            changed |= QRect(rect.left, rect.top, rect.Width(), rect.Height());
        }
        return changed;
    };
    // The first frame reports the whole window. It also takes those changes away, so that the
    // later calls show only what their own frame altered.
    EXPECT_EQ(drawFrame(3), QRegion(0, 0, 64, 48));
    for (int tick = 0; tick < 10; ++tick) {
        // The bitmap is wiped and painted anew each time, yet the result equals what the window
        // shows, so nothing may be reported: what counts is the pixel's value, not that it was
        // written.
        EXPECT_TRUE(drawFrame(3).isEmpty());
    }

    // The dot leaves row 3 and appears in row 6. Both fall into one tile, so they come back as a
    // single strip of column 5, rows 3..6, including the two unchanged rows in between.
    EXPECT_EQ(drawFrame(6), QRegion(5, 3, 1, 4));
    EXPECT_EQ(ColourAt(Shown(window), 5, 6), clWhite);
    EXPECT_EQ(ColourAt(Shown(window), 5, 3), clBlack);

    // Taken before the next frame is drawn, and must still show row 6 after the window has moved
    // on to row 9.
    const QImage copy = Shown(window);
    EXPECT_EQ(drawFrame(9), QRegion(5, 6, 1, 4));
    EXPECT_EQ(ColourAt(copy, 5, 6), clWhite);
    EXPECT_EQ(ColourAt(copy, 5, 9), clBlack);
    EXPECT_EQ(ColourAt(Shown(window), 5, 9), clWhite);
    EXPECT_EQ(ColourAt(Shown(window), 5, 6), clBlack);
    EXPECT_EQ(static_cast<TColor>(window.Pixels(5, 9)), clWhite);
}

// An 8 x 8 picture of one colour.
void PaintField(TBitmap& picture, TColor field)
{
    picture.SetSize(8, 8);
    picture.Canvas().Brush.Color = field;
    picture.Canvas().FillRect({0, 0, 8, 8});
}

TEST_F(CanvasTest, TransparentBitmapLeavesItsBottomLeftColourUndrawn)
{
    // A ring of pen colour on a field of the bottom-left colour.
    const TColor field = RGB(255, 0, 255);
    TBitmap picture;
    PaintField(picture, field);
    picture.Canvas().Pen.Color = kPen;
    picture.Canvas().Brush.Style = bsClear;
    // The ring covers columns and rows 2..5 of the picture, which become 5..8 when it is drawn at
    // (3, 3). Its inside has the field colour too and must stay see-through like the outside.
    picture.Canvas().Rectangle(2, 2, 6, 6);

    picture.Transparent = true;
    canvas.Draw(3, 3, picture);
    EXPECT_EQ(ColoursOf(Shown(canvas)), (std::set<TColor>{kBackground, kPen}));
    EXPECT_EQ(DrawnBounds(Shown(canvas)), (Box{5, 5, 8, 8}));

    // The same picture drawn opaque now shows its full 8 x 8 area, 3..10, so turning the flag off
    // must take effect even after a transparent draw.
    picture.Transparent = false;
    canvas.Draw(3, 3, picture);
    EXPECT_EQ(DrawnBounds(Shown(canvas)), (Box{3, 3, 10, 10}));
    EXPECT_EQ(ColourAt(Shown(canvas), 3, 3), field);
}

// The see-through colour is the bottom-left pixel as the picture is when drawn, drawn over or
// resized between draws.
TEST_F(CanvasTest, TransparentBitmapTakesTheBottomLeftColourItHasWhenDrawn)
{
    const TColor field = RGB(255, 0, 255);
    TBitmap picture;
    PaintField(picture, field);
    picture.Transparent = true;
    // The picture is a single colour, so nothing of it appears. Drawing it before the changes
    // matters: a see-through colour remembered from this draw would make the checks below fail.
    canvas.Draw(3, 3, picture);
    EXPECT_EQ(ColourAt(Shown(canvas), 4, 4), kBackground);

    // Drawn over: the corner is the pen's colour now, and the field shows.
    picture.Canvas().Pixels(0, 7) = kPen;
    canvas.Draw(3, 3, picture);
    EXPECT_EQ(ColourAt(Shown(canvas), 4, 4), field);
    // The picture's corner (0, 7) lands at (3, 10). It now holds the see-through colour itself and
    // is left out.
    EXPECT_EQ(ColourAt(Shown(canvas), 3, 10), kBackground);

    // Resized: the new bottom row is black, and the field still shows.
    canvas.Brush.Color = kBackground;
    // Wipes the earlier drawing, so that background at (3, 11) can be told from a leftover. The
    // rectangle is taller than the image and is cut at its edge.
    canvas.FillRect({0, 0, 40, 40});
    picture.SetSize(8, 9);
    canvas.Draw(3, 3, picture);
    EXPECT_EQ(ColourAt(Shown(canvas), 4, 4), field);
    EXPECT_EQ(ColourAt(Shown(canvas), 3, 11), kBackground);
}

TEST_F(CanvasTest, EmptyBitmapDrawsNothing)
{
    const QImage before = Shown(canvas);
    TBitmap empty;
    // Being transparent asks for a bottom-left pixel, which a picture without size does not have,
    // so the draw has to stop before looking for it.
    empty.Transparent = true;
    canvas.Draw(5, 5, empty);
    EXPECT_EQ(Shown(canvas), before);
}

// Text is written as the HUD and the score popups write it: yellow or white, clear brush.
TEST(CanvasText, InkStaysInsideTheTextBoxInTheFontColourOnly)
{
    const struct
    {
        std::string text;
        int size;
    } cases[] = {{"123", 8}, {"Очки 5", 8}, {"Здоровье -10", 8}, {"Бонус: ", 20}, {"4560", 20}};
    for (const auto& c : cases) {
        PixelBuffer pixels = Background(260, 60);
        TCanvas canvas(&pixels);
        canvas.Font.Color = clYellow;
        canvas.Font.Size = c.size;
        canvas.Brush.Color = kBrush;
        canvas.Brush.Style = bsClear;
        canvas.TextOut(7, 9, c.text);
        // If no ink appeared, the bounds would be -1 and the first two checks would fail, so a
        // blank result cannot pass as staying inside the box.
        const Box ink = DrawnBounds(Shown(canvas));
        EXPECT_GE(ink.left, 7) << c.text;
        EXPECT_GE(ink.top, 9) << c.text;
        EXPECT_LT(ink.right, 7 + canvas.TextWidth(c.text)) << c.text;
        EXPECT_LT(ink.bottom, 9 + canvas.TextHeight(c.text)) << c.text;
        // Without smoothing only the two colours can appear.
        EXPECT_EQ(ColoursOf(Shown(canvas)), (std::set<TColor>{kBackground, clYellow})) << c.text;
    }
}

TEST(CanvasText, SolidBrushFillsExactlyTheTextBoxBehindTheInk)
{
    PixelBuffer pixels = Background(120, 40);
    TCanvas canvas(&pixels);
    canvas.Font.Color = clYellow;
    canvas.Brush.Color = kBrush;
    canvas.Brush.Style = bsSolid;
    canvas.TextOut(7, 9, "Очки 5");
    const int width = canvas.TextWidth("Очки 5");
    const int height = canvas.TextHeight("Очки 5");
    // The text box starts at the given point and measures TextWidth by TextHeight, so its last
    // column is 7 + width - 1. The colour check on that area shows that no background is left
    // between the letters.
    EXPECT_EQ(DrawnBounds(Shown(canvas)), (Box{7, 9, 7 + width - 1, 9 + height - 1}));
    EXPECT_EQ(ColoursOf(Shown(canvas).copy(7, 9, width, height)),
              (std::set<TColor>{kBrush, clYellow}));
}

// Measures from the topmost to the lowest inked row, not the font's line height. Text without ink
// gives -1 - (-1) + 1 = 1, so the result means something only for visible characters.
int InkHeight(const std::string& text, int size)
{
    PixelBuffer pixels = Background(200, 60);
    TCanvas canvas(&pixels);
    canvas.Font.Color = clYellow;
    canvas.Font.Size = size;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(0, 0, text);
    const Box ink = DrawnBounds(Shown(canvas));
    return ink.bottom - ink.top + 1;
}

TEST(CanvasText, SizeIsInPointsAtNinetySixDotsPerInch)
{
    // 20 points make a 27-pixel font, whose capitals stand about 0.73 of that: 20 pixels.
    EXPECT_NEAR(InkHeight("H", 20), 20, 1);
    // 8 points are 8 * 96 / 72 = 10.67, so an 11-pixel font, and 0.73 of 11 is again about 8.
    EXPECT_NEAR(InkHeight("H", 8), 8, 1);
    // A single pixel is enough, as measuring text draws nothing.
    PixelBuffer pixels(1, 1);
    TCanvas canvas(&pixels);
    canvas.Font.Size = 20;
    EXPECT_GE(canvas.TextHeight("1"), 27);
    EXPECT_EQ(canvas.TextWidth(""), 0);
}

// Makes a new buffer and canvas on each call, with the same position, font settings and
// background, so two results can differ only through the text or through something kept outside
// the canvas.
QImage WrittenText(const std::string& text)
{
    PixelBuffer pixels = Background(120, 30);
    TCanvas canvas(&pixels);
    canvas.Font.Color = clWhite;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(3, 2, text);
    return Shown(canvas);
}

TEST(CanvasText, RussianTextIsReadAsUtf8)
{
    // The Cyrillic and the Latin small o share one shape in the font; read byte by byte, the
    // Cyrillic one would come out as two other letters.
    const QImage cyrillic = WrittenText("\xD0\xBE");
    // Needed before the comparison, because two blank images would be equal as well.
    EXPECT_NE(DrawnBounds(cyrillic).right, -1);
    EXPECT_EQ(cyrillic, WrittenText("o"));
    EXPECT_NE(DrawnBounds(WrittenText("Здоровье")).right, -1);
}

TEST(CanvasText, RepeatedTextGivesTheSamePixelsBeforeAndAfterTheCacheRefills)
{
    const QImage first = WrittenText("275");
    EXPECT_EQ(WrittenText("275"), first);
    // Far more different texts than any frame shows, so the cache has to start afresh.
    for (int value = 0; value < 2000; ++value) {
        // The added letter keeps "275" itself out of the series, so the text checked afterwards is
        // not refreshed by this loop.
        WrittenText(std::to_string(value) + "x");
    }
    EXPECT_EQ(WrittenText("275"), first);
    // Shows that the equalities above mean something: a canvas that drew the same picture for
    // different texts would pass them too.
    EXPECT_NE(WrittenText("276"), first);
}

// A window sends the display only the rectangles that its changes give, so every pixel a call
// changes must lie in one of them, and a call that changes no pixel gives none.
TEST_F(CanvasTest, ChangesHoldEveryPixelACallChangedAndNothingElse)
{
    TBitmap picture;
    picture.SetSize(6, 5);
    TBitmap stamp;
    stamp.SetSize(6, 5);
    stamp.Canvas().Brush.Color = clYellow;
    // Leaves a black rim one pixel wide. Its corner makes black see-through, so drawing the stamp
    // alters the 4 x 3 yellow middle alone.
    stamp.Canvas().FillRect({1, 1, 5, 4});
    stamp.Transparent = true;
    // The calls run in this order on one canvas, so the pen width 3 set for the rectangle still
    // holds for the ellipse and the line. Each is placed where it changes at least one pixel; the
    // ellipse and the last picture also cross the surface's edge.
    const std::function<void()> calls[] = {
        [&] {
            canvas.FillRect({0, 0, 4, 4});
        },
        [&] {
            canvas.Pen.Width = 3;
            canvas.Rectangle(10, 2, 15, 9);
        },
        [&] { canvas.Ellipse(30, 20, 45, 35); },
        [&] { canvas.Pixels(20, 2) = kPen; },
        [&] {
            canvas.MoveTo(2, 25);
            canvas.LineTo(9, 18);
        },
        [&] { canvas.TextOut(18, 12, "7"); },
        [&] { canvas.Draw(36, 1, picture); },
        [&] { canvas.Draw(-2, 26, stamp); },
    };
    const auto changes = [&] {
        QRegion area;
        for (const Rect& rect : canvas.TakeChanges()) {
            area |= QRect(rect.left, rect.top, rect.Width(), rect.Height());
        }
        return area;
    };
    // A new canvas reports its whole surface. These changes must be taken before the loop, or they
    // would be counted to the first call.
    EXPECT_EQ(changes(), QRegion(0, 0, 40, 30));
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        const QImage before = Shown(canvas);
        calls[i]();
        const QRegion area = changes();
        const QImage after = Shown(canvas);
        QRegion changed;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    changed |= QRect(x, y, 1, 1);
                    EXPECT_TRUE(area.contains(QPoint(x, y)))
                        << "call " << i << " changed " << x << "," << y << " outside the changes";
                }
            }
        }
        // Without a changed pixel the containment check above would never run, and the call would
        // pass untested.
        EXPECT_FALSE(changed.isEmpty()) << "call " << i;
        // No further than the rows and the tiles' columns that the call wrote near.
        const QRect near = changed.boundingRect().adjusted(-4, -4, 4, 4);
        // Widens the changed area by 4 pixels and then to whole tiles sideways, but not downwards.
        // For the pixel at (20, 2) this gives columns 16..24, widened to 0..31, and rows -2..6. A
        // left side of -4 still gives 0, because integer division rounds towards zero. QRect built
        // from two points includes both.
        const QRect tiles(QPoint(near.left() / kTile * kTile, near.top()),
                          QPoint((near.right() / kTile + 1) * kTile - 1, near.bottom()));
        EXPECT_TRUE(tiles.contains(area.boundingRect())) << "call " << i;
    }

    // Calls that cannot change a pixel give nothing.
    canvas.MoveTo(3, 3);
    // Measuring must not count as drawing, and neither may moving the pen, writing outside the
    // image or placing a picture past the right edge.
    EXPECT_GT(canvas.TextWidth("7"), 0);
    canvas.Pixels(-1, 5) = kPen;
    canvas.Draw(41, 0, picture);
    EXPECT_TRUE(changes().isEmpty());

    // A picture over the whole canvas, drawn again over itself.
    TBitmap cover;
    cover.SetSize(40, 30);
    cover.Canvas().Brush.Color = clYellow;
    cover.Canvas().FillRect({0, 0, 40, 30});
    canvas.Draw(0, 0, cover);
    EXPECT_FALSE(changes().isEmpty());
    EXPECT_EQ(ColoursOf(Shown(canvas)), (std::set<TColor>{clYellow}));
    // Writes the same colours over the whole surface once more, so a report based on the area
    // drawn, and not on differing pixels, would fail here.
    canvas.Draw(0, 0, cover);
    EXPECT_TRUE(changes().isEmpty());
}

} // namespace
