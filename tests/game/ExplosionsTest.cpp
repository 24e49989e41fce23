#include "game/Explosions.h"

#include "platform/Random.h"
#include "tests/support/PixelImage.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr std::uint64_t kSeed = 20261215;

// No template colour can be this: frame 1 has every channel at 100 or more, and from frame 2
// on green is at most 245. Any pixel of another colour was drawn by an explosion.
constexpr TColor kBackground = RGB(3, 250, 7);

double AngleOf(int kind, int i)
{
    switch (kind) {
    case RingBurst:
        return i / 5.0;
    case SpiralBurst:
        return i / 10.0;
    default:
        return (i % 33) * std::numbers::pi / 100 + (i / 33) * std::numbers::pi / 3;
    }
}

struct Point
{
    double x, y;
};

Point TemplatePoint(const TGameState& state, int kind, int frame, int i)
{
    return {static_cast<double>(state.TemplateX[kind][frame][i]),
            static_cast<double>(state.TemplateY[kind][frame][i])};
}

// Components of a vector along the direction of angle a (0 up the screen, clockwise) and
// across it.
double Along(Point v, double a)
{
    return v.x * std::sin(a) - v.y * std::cos(a);
}
double Across(Point v, double a)
{
    return v.x * std::cos(a) + v.y * std::sin(a);
}

int PixelsChanged(const QImage& before, const QImage& after, const QRect& area)
{
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            changed += before.pixel(x, y) != after.pixel(x, y);
        }
    }
    return changed;
}

class ExplosionTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RandSeed(kSeed);
        BuildExplosionTemplates(*state);
    }
    std::unique_ptr<TGameState> state = std::make_unique<TGameState>();
};

// Ring and spiral move out at 10 a tick along their angle; the pinwheel at a third of its
// start distance. Every frame lies on that straight path, rounded only once.
TEST_F(ExplosionTemplatesTest, ParticlesFlyStraightAlongTheirAngleAtTheKindsSpeed)
{
    for (int k = 1; k <= ExplosionKinds; ++k) {
        for (int i = 1; i <= ExplosionParticles; ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << k << " particle " << i);
            const double a = AngleOf(k, i);
            const Point first = TemplatePoint(*state, k, 1, i);
            const Point last = TemplatePoint(*state, k, 20, i);
            const Point flight{last.x - first.x, last.y - first.y};
            EXPECT_NEAR(Across(flight, a), 0, 1.5);
            if (k == PinwheelBurst) {
                EXPECT_NEAR(Across(first, a), 0, 0.75);
                EXPECT_NEAR(Along(flight, a), 19.0 / 3 * Along(first, a), 6);
            } else {
                EXPECT_NEAR(Along(flight, a), 190, 1.5);
            }
            for (int f = 2; f < ExplosionFrames; ++f) {
                const Point p = TemplatePoint(*state, k, f, i);
                const double share = (f - 1) / 19.0;
                EXPECT_NEAR(p.x, first.x + share * flight.x, 1.01) << "frame " << f;
                EXPECT_NEAR(p.y, first.y + share * flight.y, 1.01) << "frame " << f;
            }
        }
    }
}

TEST_F(ExplosionTemplatesTest, FrameTwentyDistancesFillEachKindsRange)
{
    struct RangeCase
    {
        int kind;
        double lowest, highest;         // no particle may lie outside
        double lowReached, highReached; // the spread that the kind's shape must show
    };
    const RangeCase cases[] = {
        {RingBurst, 164, 236, 170, 230},
        {SpiralBurst, 200, 276, 206, 268},
        {PinwheelBurst, 0, 198, 20, 185},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        double nearest = 1e9;
        double farthest = 0;
        for (int i = 1; i <= ExplosionParticles; ++i) {
            const Point p = TemplatePoint(*state, c.kind, 20, i);
            const double distance = std::hypot(p.x, p.y);
            nearest = std::min(nearest, distance);
            farthest = std::max(farthest, distance);
        }
        // Rounding moves a stored point by at most 0.71.
        EXPECT_GE(nearest, c.lowest - 0.71);
        EXPECT_LE(farthest, c.highest + 0.71);
        EXPECT_LE(nearest, c.lowReached);
        EXPECT_GE(farthest, c.highReached);
    }
}

TEST_F(ExplosionTemplatesTest, ColoursStartBrightAndFadeTenToThirteenPerFrameToBlack)
{
    bool stepSeen[14] = {};
    bool clampSeen = false;
    for (int k = 1; k <= ExplosionKinds; ++k) {
        for (int i = 1; i <= ExplosionParticles; ++i) {
            const TColor start = state->TemplateColor[k][1][i];
            for (int channel : {RedOf(start), GreenOf(start), BlueOf(start)}) {
                EXPECT_GE(channel, 100);
                EXPECT_LE(channel, 255);
            }
            for (int f = 2; f <= ExplosionFrames; ++f) {
                SCOPED_TRACE(testing::Message()
                             << "kind " << k << " particle " << i << " frame " << f);
                const TColor before = state->TemplateColor[k][f - 1][i];
                const TColor now = state->TemplateColor[k][f][i];
                const int pairs[3][2] = {{RedOf(before), RedOf(now)},
                                         {GreenOf(before), GreenOf(now)},
                                         {BlueOf(before), BlueOf(now)}};
                for (const auto& [was, is] : pairs) {
                    if (is > 0) {
                        ASSERT_GE(was - is, 10);
                        ASSERT_LE(was - is, 13);
                        stepSeen[was - is] = true;
                    } else {
                        ASSERT_EQ(is, 0);
                        ASSERT_LE(was, 13);
                        clampSeen = clampSeen || was < 10;
                    }
                }
            }
            const TColor end = state->TemplateColor[k][20][i];
            EXPECT_LE(std::max({RedOf(end), GreenOf(end), BlueOf(end)}), 65);
        }
    }
    for (int step = 10; step <= 13; ++step) {
        EXPECT_TRUE(stepSeen[step]) << "no channel ever faded by " << step;
    }
    EXPECT_TRUE(clampSeen) << "no channel was ever stopped at black";
}

// A seeded run must be repeatable, which needs the draws in one fixed order: the particle's
// own draw, red, green, blue, then red, green and blue fading for each of frames 2 to 20.
TEST_F(ExplosionTemplatesTest, OneSeedGivesOneSetOfTemplatesDrawnInTheFixedOrder)
{
    auto again = std::make_unique<TGameState>();
    RandSeed(kSeed);
    BuildExplosionTemplates(*again);
    auto other = std::make_unique<TGameState>();
    RandSeed(kSeed + 1);
    BuildExplosionTemplates(*other);
    bool otherDiffers = false;
    for (int k = 1; k <= ExplosionKinds; ++k) {
        for (int f = 1; f <= ExplosionFrames; ++f) {
            for (int i = 1; i <= ExplosionParticles; ++i) {
                ASSERT_EQ(again->TemplateX[k][f][i], state->TemplateX[k][f][i]);
                ASSERT_EQ(again->TemplateY[k][f][i], state->TemplateY[k][f][i]);
                ASSERT_EQ(again->TemplateColor[k][f][i], state->TemplateColor[k][f][i]);
                otherDiffers =
                    otherDiffers || other->TemplateColor[k][f][i] != state->TemplateColor[k][f][i];
            }
        }
    }
    EXPECT_TRUE(otherDiffers);

    RandSeed(kSeed);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(testing::Message() << "ring particle " << i);
        const int amplitude = 2 + Random(5);
        const double a = i / 5.0;
        const double s = 10 + amplitude * std::sin(9 * a);
        EXPECT_EQ(state->TemplateX[RingBurst][1][i], Round(s * std::sin(a)));
        EXPECT_EQ(state->TemplateY[RingBurst][1][i], Round(-s * std::cos(a)));
        int red = Random(156) + 100;
        int green = Random(156) + 100;
        int blue = Random(156) + 100;
        EXPECT_EQ(state->TemplateColor[RingBurst][1][i], RGB(red, green, blue));
        for (int f = 2; f <= ExplosionFrames; ++f) {
            red = std::max(0, red - 10 - Random(4));
            green = std::max(0, green - 10 - Random(4));
            blue = std::max(0, blue - 10 - Random(4));
            EXPECT_EQ(state->TemplateColor[RingBurst][f][i], RGB(red, green, blue))
                << "frame " << f;
        }
    }
}

// A game state with templates and an 800 x 600 back buffer, the ship in mid-arena and the
// canvas as the arena-border step leaves it.
class ExplosionPlaybackTest : public ExplosionTemplatesTest
{
protected:
    void SetUp() override
    {
        ExplosionTemplatesTest::SetUp();
        state->BackBuffer.SetSize(ViewWidth, ViewHeight);
        PlaceShip(750, 750);
        TCanvas& canvas = Canvas();
        canvas.Pen.Color = RGB(40, 40, 70);
        canvas.Pen.Width = 3;
        canvas.Brush.Style = bsClear;
        ClearFrame();
    }

    TCanvas& Canvas() { return state->BackBuffer.Canvas(); }

    void PlaceShip(int x, int y)
    {
        state->PlayerX = x;
        state->PlayerY = y;
        state->CameraX = x - 400;
        state->CameraY = y - 300;
    }

    // Fills the frame with the background and leaves the brush as the border step does.
    void ClearFrame()
    {
        TCanvas& canvas = Canvas();
        canvas.Brush.Color = kBackground;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect({0, 0, ViewWidth, ViewHeight});
        canvas.Brush.Style = bsClear;
    }

    void FreeAllSlots() { state->ExplosionActive.Fill(false); }

    QImage Frame() const { return ImageOf(state->BackBuffer.Buffer()); }

    // Draws one tick of explosions on a cleared frame; the number of pixels it changed.
    int DrawOnClearFrame()
    {
        ClearFrame();
        const QImage before = Frame();
        DrawExplosions(*state);
        return PixelsChanged(before, ImageOf(state->BackBuffer.Buffer()),
                             QRect(0, 0, ViewWidth, ViewHeight));
    }
};

TEST_F(ExplosionPlaybackTest, TwentyRunAtOnceTheTwentyFirstIsDroppedAndTheLowestFreeSlotIsReused)
{
    StartExplosion(*state, RingBurst, 700, 700);
    for (int tick = 1; tick <= 10; ++tick) {
        DrawExplosions(*state);
    }
    for (int e = 2; e <= MaxExplosions; ++e) {
        StartExplosion(*state, SpiralBurst, 600 + e, 650 + e);
    }
    for (int e = 1; e <= MaxExplosions; ++e) {
        ASSERT_TRUE(state->ExplosionActive[e]) << "slot " << e;
    }
    EXPECT_EQ(state->ExplosionFrame[1], 11);
    EXPECT_EQ(state->ExplosionX[20], 620);

    const auto kinds = state->ExplosionKind;
    const auto xs = state->ExplosionX;
    const auto frames = state->ExplosionFrame;
    StartExplosion(*state, PinwheelBurst, 900, 900);
    for (int e = 1; e <= MaxExplosions; ++e) {
        EXPECT_EQ(state->ExplosionKind[e], kinds[e]) << "slot " << e;
        EXPECT_EQ(state->ExplosionX[e], xs[e]) << "slot " << e;
        EXPECT_EQ(state->ExplosionFrame[e], frames[e]) << "slot " << e;
    }

    for (int tick = 1; tick <= 10; ++tick) {
        DrawExplosions(*state);
    }
    EXPECT_FALSE(state->ExplosionActive[1]);
    EXPECT_TRUE(state->ExplosionActive[2]);

    // The origin is rounded halves to even.
    StartExplosion(*state, PinwheelBurst, 900.5, 901.5);
    EXPECT_TRUE(state->ExplosionActive[1]);
    EXPECT_EQ(state->ExplosionKind[1], PinwheelBurst);
    EXPECT_EQ(state->ExplosionX[1], 900);
    EXPECT_EQ(state->ExplosionY[1], 902);
    EXPECT_EQ(state->ExplosionFrame[1], 1);
}

// At the ship every particle of every frame is in view, so the pen ends at particle 200's
// colour of the frame just drawn.
TEST_F(ExplosionPlaybackTest, AnExplosionShowsItsTwentyFramesInOrderAndThenNothing)
{
    state->ExplosionDetail = 3;
    for (int k = 1; k <= ExplosionKinds; ++k) {
        SCOPED_TRACE(testing::Message() << "kind " << k);
        StartExplosion(*state, k, state->PlayerX, state->PlayerY);
        for (int f = 1; f <= ExplosionFrames; ++f) {
            ASSERT_TRUE(state->ExplosionActive[1]) << "frame " << f;
            EXPECT_GT(DrawOnClearFrame(), 0) << "frame " << f;
            EXPECT_EQ(Canvas().Pen.Color, state->TemplateColor[k][f][ExplosionParticles])
                << "frame " << f;
        }
        EXPECT_FALSE(state->ExplosionActive[1]);
        EXPECT_EQ(DrawOnClearFrame(), 0);
    }
}

TEST_F(ExplosionPlaybackTest, TheHigherSlotIsDrawnOverTheLower)
{
    state->ExplosionDetail = 3;
    const int x = state->PlayerX;
    const int y = state->PlayerY;
    auto drawAlone = [&](int kind) {
        StartExplosion(*state, kind, x, y);
        DrawExplosions(*state);
        FreeAllSlots();
    };

    StartExplosion(*state, RingBurst, x, y);
    StartExplosion(*state, PinwheelBurst, x, y);
    DrawOnClearFrame();
    const QImage together = Frame();
    EXPECT_EQ(Canvas().Pen.Color, state->TemplateColor[PinwheelBurst][1][ExplosionParticles]);

    FreeAllSlots();
    ClearFrame();
    drawAlone(RingBurst);
    drawAlone(PinwheelBurst);
    EXPECT_TRUE(Frame() == together);

    FreeAllSlots();
    ClearFrame();
    drawAlone(PinwheelBurst);
    drawAlone(RingBurst);
    EXPECT_FALSE(Frame() == together) << "the two bursts do not overlap, so the order is not seen";
}

TEST_F(ExplosionPlaybackTest, DetailThreeOnlySetsThePenColourToTheLastParticleDrawn)
{
    state->ExplosionDetail = 3;
    // Near the right edge of the view a part of the burst is out of sight.
    const int originX = state->CameraX + ViewWidth - 10;
    const int originY = state->PlayerY;
    StartExplosion(*state, SpiralBurst, originX, originY);
    int lastInView = 0;
    for (int p = 1; p <= ExplosionParticles; ++p) {
        if (InView(*state, originX + state->TemplateX[SpiralBurst][1][p],
                   originY + state->TemplateY[SpiralBurst][1][p])) {
            lastInView = p;
        }
    }
    ASSERT_GT(lastInView, 0);
    ASSERT_LT(lastInView, ExplosionParticles);

    DrawOnClearFrame();
    EXPECT_EQ(Canvas().Pen.Color, state->TemplateColor[SpiralBurst][1][lastInView]);
    EXPECT_EQ(Canvas().Pen.Width, 3);
    EXPECT_EQ(Canvas().Brush.Style, bsClear);
}

// Each case puts a ring burst so that its particles nearest to an edge of the arena or the
// view lie one unit outside it; moved one unit in, that particle is drawn.
TEST_F(ExplosionPlaybackTest, ParticlesOutsideTheArenaOrTheViewDrawNothing)
{
    const auto& xs = state->TemplateX[RingBurst][1];
    const auto& ys = state->TemplateY[RingBurst][1];
    int minX = xs[1], maxX = xs[1], minY = ys[1], maxY = ys[1];
    for (int p = 1; p <= ExplosionParticles; ++p) {
        minX = std::min(minX, xs[p]);
        maxX = std::max(maxX, xs[p]);
        minY = std::min(minY, ys[p]);
        maxY = std::max(maxY, ys[p]);
    }
    struct EdgeCase
    {
        const char* edge;
        int shipX, shipY;
        int originX, originY; // every particle just outside
        int inwardX, inwardY; // the step that brings the nearest particle in
    };
    const EdgeCase cases[] = {
        {"arena left", 0, 750, -1 - maxX, 750, 1, 0},
        {"arena top", 750, 0, 750, -1 - maxY, 0, 1},
        {"arena right", 1500, 750, 1500 - minX, 750, -1, 0},
        {"arena bottom", 750, 1500, 750, 1500 - minY, 0, -1},
        {"view left", 750, 750, 350 - 1 - maxX, 750, 1, 0},
        {"view top", 750, 750, 750, 450 - 1 - maxY, 0, 1},
        {"view right", 750, 750, 1150 - minX, 750, -1, 0},
        {"view bottom", 750, 750, 750, 1050 - minY, 0, -1},
    };
    for (const auto& c : cases) {
        PlaceShip(c.shipX, c.shipY);
        for (std::uint8_t detail = 0; detail <= 3; ++detail) {
            SCOPED_TRACE(testing::Message() << c.edge << ", detail " << int(detail));
            state->ExplosionDetail = detail;
            StartExplosion(*state, RingBurst, c.originX, c.originY);
            EXPECT_EQ(DrawOnClearFrame(), 0);
            FreeAllSlots();
            StartExplosion(*state, RingBurst, c.originX + c.inwardX, c.originY + c.inwardY);
            EXPECT_GT(DrawOnClearFrame(), 0);
            FreeAllSlots();
        }
    }
}

// A burst centred on a corner pixel of the view scatters past two edges of the canvas; what
// falls outside must vanish, not wrap round into another row or column.
TEST_F(ExplosionPlaybackTest, ScatterPastTheCanvasEdgeIsClipped)
{
    state->ExplosionDetail = 2;
    // Frame-1 ring offsets stay within 46 of the origin on each axis, the scatter within 5.
    const int reach = 46 + 5;
    struct Corner
    {
        int sx, sy;
    };
    const Corner corners[] = {
        {0, 0}, {ViewWidth - 1, 0}, {0, ViewHeight - 1}, {ViewWidth - 1, ViewHeight - 1}};
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << "corner " << c.sx << ", " << c.sy);
        StartExplosion(*state, RingBurst, state->CameraX + c.sx, state->CameraY + c.sy);
        const QRect nearCorner(std::max(0, c.sx - reach), std::max(0, c.sy - reach), reach + 1,
                               reach + 1);
        const QRect edgeColumn(c.sx, nearCorner.top(), 1, nearCorner.height());
        const QRect edgeRow(nearCorner.left(), c.sy, nearCorner.width(), 1);
        ClearFrame();
        const QImage before = Frame();
        DrawExplosions(*state);
        const QImage& after = ImageOf(state->BackBuffer.Buffer());
        const QRect whole(0, 0, ViewWidth, ViewHeight);
        EXPECT_EQ(PixelsChanged(before, after, whole), PixelsChanged(before, after, nearCorner));
        EXPECT_GT(PixelsChanged(before, after, edgeColumn), 0);
        EXPECT_GT(PixelsChanged(before, after, edgeRow), 0);
        FreeAllSlots();
    }
}

// The scatter takes its vertical draw before the horizontal one, particle by particle in
// order, so a seeded run repeats pixel for pixel.
TEST_F(ExplosionPlaybackTest, ScatteredPixelsFollowTheDrawOrderAtEachDetail)
{
    const int pixelsPerParticle[] = {5, 10, 25};
    TBitmap expected;
    expected.SetSize(ViewWidth, ViewHeight);
    for (std::uint8_t detail = 0; detail <= 2; ++detail) {
        SCOPED_TRACE(testing::Message() << "detail " << int(detail));
        state->ExplosionDetail = detail;
        const int f = 1 + 6 * detail;
        StartExplosion(*state, PinwheelBurst, state->PlayerX, state->PlayerY);
        state->ExplosionFrame[1] = f;
        ClearFrame();
        expected.Canvas().Brush.Color = kBackground;
        expected.Canvas().FillRect({0, 0, ViewWidth, ViewHeight});

        RandSeed(kSeed + detail);
        DrawExplosions(*state);
        RandSeed(kSeed + detail);
        for (int p = 1; p <= ExplosionParticles; ++p) {
            const int sx = 400 + state->TemplateX[PinwheelBurst][f][p];
            const int sy = 300 + state->TemplateY[PinwheelBurst][f][p];
            for (int n = 0; n < pixelsPerParticle[detail]; ++n) {
                const int dy = Random(11);
                const int dx = Random(11);
                expected.Canvas().Pixels(sx - 5 + dx, sy - 5 + dy) =
                    state->TemplateColor[PinwheelBurst][f][p];
            }
        }
        EXPECT_TRUE(Frame() == ImageOf(expected.Buffer()));
        FreeAllSlots();
    }
}

} // namespace
