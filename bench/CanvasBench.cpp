#include "platform/Bitmap.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The worst frame the game can ask of its 800 x 600 back buffer: every score popup written
// at once, the nova's particles at the highest explosion detail, and a screen of sparks.

namespace {

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

// 30 popups, each written 30 times at its own place: 900 texts of three digits.
void BM_PopupTexts(benchmark::State& state)
{
    TBitmap buffer;
    buffer.SetSize(kViewWidth, kViewHeight);
    TCanvas& canvas = buffer.Canvas();
    canvas.Font.Color = clWhite;
    canvas.Brush.Style = bsClear;
    std::vector<std::string> values;
    for (int i = 0; i < 30; ++i) {
        values.push_back(std::to_string(100 + 29 * i));
    }
    for (auto _ : state) {
        for (int popup = 0; popup < 30; ++popup) {
            const int x = 20 + (popup % 6) * 120;
            const int y = 40 + (popup / 6) * 100;
            for (int copy = 0; copy < 30; ++copy) {
                canvas.TextOut(x, y, values[static_cast<std::size_t>(popup)]);
            }
        }
        benchmark::DoNotOptimize(buffer.Buffer().Data());
    }
}
BENCHMARK(BM_PopupTexts)->Unit(benchmark::kMillisecond);

// 4000 particles drawn as 4 x 4 outlines with the arena border's pen of width 3.
void BM_ParticleEllipses(benchmark::State& state)
{
    TBitmap buffer;
    buffer.SetSize(kViewWidth, kViewHeight);
    TCanvas& canvas = buffer.Canvas();
    canvas.Pen.Width = 3;
    canvas.Brush.Style = bsClear;
    for (auto _ : state) {
        for (int i = 0; i < 4000; ++i) {
            const int sx = (i * 37) % kViewWidth;
            const int sy = (i * 91) % kViewHeight;
            canvas.Pen.Color = RGB(i % 256, 128, 255 - i % 256);
            canvas.Ellipse(sx - 2, sy - 2, sx + 2, sy + 2);
        }
        benchmark::DoNotOptimize(buffer.Buffer().Data());
    }
}
BENCHMARK(BM_ParticleEllipses)->Unit(benchmark::kMillisecond);

// 100 000 single pixels, scattered over the view and a little beyond it.
void BM_PixelWrites(benchmark::State& state)
{
    TBitmap buffer;
    buffer.SetSize(kViewWidth, kViewHeight);
    TCanvas& canvas = buffer.Canvas();
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            const int x = static_cast<int>((i * 7919LL) % (kViewWidth + 20)) - 10;
            const int y = static_cast<int>((i * 104729LL) % (kViewHeight + 20)) - 10;
            canvas.Pixels(x, y) = RGB(255, i % 256, 0);
        }
        benchmark::DoNotOptimize(buffer.Buffer().Data());
    }
}
BENCHMARK(BM_PixelWrites)->Unit(benchmark::kMillisecond);

} // namespace
