#include "game/Explosions.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A particle's place and velocity at frame 1, in world units relative to the origin.
struct ParticleStart
{
    double px, py, vx, vy;
};

// The point at distance r along angle a: angle 0 points up the screen, angles grow clockwise.
double AlongX(double a, double r)
{
    return r * std::sin(a);
}
double AlongY(double a, double r)
{
    return -r * std::cos(a);
}

// Each start makes exactly the one random draw that its kind needs.
ParticleStart StartOfParticle(int kind, int i)
{
    switch (kind) {
    case RingBurst: {
        // A ring moving out at 10 a tick, made ragged by a ninefold ripple that grows with i.
        const double a = i / 5.0;
        const int amplitude = 2 + Random(5) + 5 * (i / 30);
        const double s = 10 + amplitude * std::sin(9 * a);
        return {AlongX(a, s), AlongY(a, s), AlongX(a, 10), AlongY(a, 10)};
    }
    case SpiralBurst: {
        // About three turns, the start distance growing with the angle.
        const double a = i / 10.0;
        const double s = Random(10) + (i / 3.0 + 10);
        return {AlongX(a, s), AlongY(a, s), AlongX(a, 10), AlongY(a, 10)};
    }
    case PinwheelBurst:
    default: {
        // Six curved arms; a particle flies at a third of its start distance a tick, so each
        // arm keeps its shape while it grows.
        const int arm = i / 33;
        const int step = i % 33;
        const double a = step * std::numbers::pi / 100 + arm * std::numbers::pi / 3;
        const double s = Random(10) + (step / 2.0 + 2);
        return {AlongX(a, s), AlongY(a, s), AlongX(a, s) / 3, AlongY(a, s) / 3};
    }
    }
}

int FadedChannel(int channel)
{
    return std::max(0, channel - 10 - Random(4));
}

// Every scattered pixel lands within 5 of the particle on each axis.
void ScatterPixels(TCanvas& canvas, int count, int sx, int sy, TColor color)
{
    for (int n = 0; n < count; ++n) {
        const int y = sy - 5 + Random(11);
        const int x = sx - 5 + Random(11);
        canvas.Pixels(x, y) = color;
    }
}

void DrawParticle(TCanvas& canvas, std::uint8_t detail, int sx, int sy, TColor color)
{
    switch (detail) {
    case 0:
        ScatterPixels(canvas, 5, sx, sy, color);
        break;
    case 1:
        ScatterPixels(canvas, 10, sx, sy, color);
        break;
    case 2:
        ScatterPixels(canvas, 25, sx, sy, color);
        break;
    case 3:
        canvas.Pen.Color = color;
        canvas.Ellipse(sx - 2, sy - 2, sx + 2, sy + 2);
        break;
    default:
        break;
    }
}

} // namespace

void BuildExplosionTemplates(TGameState& State)
{
    for (int k = 1; k <= ExplosionKinds; ++k) {
        auto& xs = State.TemplateX[k];
        auto& ys = State.TemplateY[k];
        auto& colors = State.TemplateColor[k];
        for (int i = 1; i <= ExplosionParticles; ++i) {
            auto [px, py, vx, vy] = StartOfParticle(k, i);
            xs[1][i] = Round(px);
            ys[1][i] = Round(py);
            int red = Random(156) + 100;
            int green = Random(156) + 100;
            int blue = Random(156) + 100;
            colors[1][i] = RGB(red, green, blue);
            // Positions add up in reals and are rounded only when stored, so no frame carries
            // the rounding of the one before.
            for (int f = 2; f <= ExplosionFrames; ++f) {
                px += vx;
                py += vy;
                xs[f][i] = Round(px);
                ys[f][i] = Round(py);
                red = FadedChannel(red);
                green = FadedChannel(green);
                blue = FadedChannel(blue);
                colors[f][i] = RGB(red, green, blue);
            }
        }
    }
}

void StartExplosion(TGameState& State, int kind, double x, double y)
{
    for (int e = 1; e <= MaxExplosions; ++e) {
        if (!State.ExplosionActive[e]) {
            State.ExplosionActive[e] = true;
            State.ExplosionKind[e] = kind;
            State.ExplosionX[e] = Round(x);
            State.ExplosionY[e] = Round(y);
            State.ExplosionFrame[e] = 1;
            return;
        }
    }
}

void DrawExplosions(TGameState& State)
{
    TCanvas& canvas = State.BackBuffer.Canvas();
    for (int e = 1; e <= MaxExplosions; ++e) {
        if (!State.ExplosionActive[e]) {
            continue;
        }
        const int k = State.ExplosionKind[e];
        const int f = State.ExplosionFrame[e];
        const auto& xs = State.TemplateX[k][f];
        const auto& ys = State.TemplateY[k][f];
        const auto& colors = State.TemplateColor[k][f];
        for (int p = 1; p <= ExplosionParticles; ++p) {
            const int x = xs[p] + State.ExplosionX[e];
            const int y = ys[p] + State.ExplosionY[e];
            // A particle outside the arena or the view is skipped whole, even where its
            // scatter would reach into the picture.
            if (InArena(x, y) && InView(State, x, y)) {
                DrawParticle(canvas, State.ExplosionDetail, x - State.CameraX, y - State.CameraY,
                             colors[p]);
            }
        }
        State.ExplosionFrame[e] = f + 1;
        if (State.ExplosionFrame[e] > ExplosionFrames) {
            State.ExplosionActive[e] = false;
        }
    }
}
