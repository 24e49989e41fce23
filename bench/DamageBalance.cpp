#include "platform/Form.h"
#include "platform/qt/FormWidget.h"

#include <QApplication>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

// Where the balance between rectangles and pixels lies when a window sends what changed: the CPU
// time that repainting a region costs this process and the display server, per frame, for
// regions of many small rectangles and of a few large ones. Needs a real X server and its
// process id:
//
//   Xvfb :77 -screen 0 1280x1024x24 & export ZORVANTA_X_PID=$!
//   DISPLAY=:77 QT_QPA_PLATFORM=xcb build/bench/bench_DamageBalance
//
// A fit of the per-frame times to rectangles and pixels gives what one rectangle costs in
// pixels, the merge slack of platform/drawing/DamageRects.h. Squares of 2 pixels are spots,
// which go as filled rectangles rather than images: those cases tell what a spot costs.

namespace {

double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The X server's CPU time, from its stat line (user and system clock ticks).
double ServerSeconds(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class Window : public TForm
{
public:
    Window() : TForm(800, 600, clBlack, "Кадр")
    {
        for (int y = 0; y < 600; y += 3) {
            Canvas().Pen.Color = RGB(y % 256, 255 - y % 256, 90);
            Canvas().MoveTo(0, y);
            Canvas().LineTo(800, y);
        }
    }
};

// `count` squares of `side` pixels spread over the view, none touching another.
QRegion Squares(int count, int side)
{
    QRegion region;
    const int across = 800 / (side + 4);
    for (int i = 0; i < count; ++i) {
        const int x = (i % across) * (side + 4);
        const int y = (i / across) * (side + 4) % 600;
        region += QRect(x, y, side, side);
    }
    return region;
}

void BM_RepaintRegion(benchmark::State& bench)
{
    const char* pid = std::getenv("ZORVANTA_X_PID");
    if (pid == nullptr || QGuiApplication::platformName() != "xcb") {
        bench.SkipWithError("needs an X server: see the comment at the top");
        return;
    }
    auto window = CreateForm<Window>();
    window->Show();
    QApplication::processEvents();
    const QRegion region =
        Squares(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)));
    constexpr int Frames = 400;
    double process = 0;
    double server = 0;
    for (auto _ : bench) {
        const double processStart = ProcessSeconds();
        const double serverStart = ServerSeconds(pid);
        for (int frame = 0; frame < Frames; ++frame) {
            window->Widget().RepaintView(region);
            QApplication::processEvents();
        }
        // What the server still has queued.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        process += ProcessSeconds() - processStart;
        server += ServerSeconds(pid) - serverStart;
    }
    const double frames = static_cast<double>(bench.iterations()) * Frames;
    bench.counters["process_us"] = process / frames * 1e6;
    bench.counters["server_us"] = server / frames * 1e6;
    bench.counters["rects"] = region.rectCount();
    double pixels = 0;
    for (const QRect& rect : region) {
        pixels += static_cast<double>(rect.width()) * rect.height();
    }
    bench.counters["pixels"] = pixels;
}
// Rectangles and sides: many tiny ones, a tile's worth, and large ones.
BENCHMARK(BM_RepaintRegion)
    ->Args({1, 16})
    ->Args({64, 2})
    ->Args({256, 2})
    ->Args({64, 16})
    ->Args({256, 16})
    ->Args({1, 128})
    ->Args({4, 128})
    ->Args({1, 400})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
