#include "platform/Form.h"
#include "platform/qt/QtReach.h"

#include <QApplication>
#include <QRegion>
#include <QtGui/qguiapplication_platform.h>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>

// Where the balance between rectangles and pixels lies when a window sends what changed: the CPU
// time that repainting a region costs this process and the display server, per frame, for
// regions of many small rectangles and of a few large ones. Needs a real X server and its
// process id:
//
//   Xvfb :77 -screen 0 1280x1024x24 & export ZORVANTA_X_PID=$!
//   DISPLAY=:77 QT_QPA_PLATFORM=xcb build/bench/bench_DamageBalance
//
// A fit of the per-frame times to rectangles and pixels gives what one rectangle costs in
// pixels, the merge slack of platform/qt/DamageRects.h. Squares of 2 pixels are spots,
// which go as filled rectangles rather than images: those cases tell what a spot costs.
//
// BM_ScrollInServer tells what it would cost to show a scrolling view by having the server move
// the window's pixels (a copy of the window over itself, 10 pixels aside, as a ship's step moves
// the view) rather than by sending the stars that moved: once a frame, back to back or a tick
// apart, beside 860 single pixels sent as they are now, the two places of some 430 stars.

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

// The X server's CPU time, every thread's, from the scheduler's count in nanoseconds: a frame
// costs the server a fraction of a clock tick.
double ServerSeconds(const std::string& pid)
{
    double nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task")) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0;
        if (schedstat >> running) {
            nanoseconds += running;
        }
    }
    return nanoseconds * 1e-9;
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
            QtWidgetOf(*window).RepaintView(region);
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

void BM_ScrollInServer(benchmark::State& bench)
{
    const char* pid = std::getenv("ZORVANTA_X_PID");
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (pid == nullptr || x11 == nullptr) {
        bench.SkipWithError("needs an X server: see the comment at the top");
        return;
    }
    xcb_connection_t* const connection = x11->connection();
    auto window = CreateForm<Window>();
    window->Show();
    QApplication::processEvents();
    const auto id = static_cast<xcb_window_t>(QtWidgetOf(*window).winId());
    const xcb_gcontext_t context = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, context, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    const bool scroll = bench.range(0) != 0;
    const auto pace = std::chrono::milliseconds(bench.range(1));
    const QRegion stars = Squares(860, 1);
    const int frames = pace.count() > 0 ? 100 : 400;
    double server = 0;
    for (auto _ : bench) {
        const double serverStart = ServerSeconds(pid);
        for (int frame = 0; frame < frames; ++frame) {
            if (scroll) {
                // To and fro, so that the pixels stay what they were.
                const int step = frame % 2 == 0 ? 10 : -10;
                xcb_copy_area(connection, id, id, context,
                              static_cast<std::int16_t>(step < 0 ? 10 : 0), 0,
                              static_cast<std::int16_t>(step < 0 ? 0 : 10), 0, 790, 600);
                xcb_flush(connection);
            } else {
                QtWidgetOf(*window).RepaintView(stars);
            }
            QApplication::processEvents();
            std::this_thread::sleep_for(pace);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server += ServerSeconds(pid) - serverStart;
    }
    xcb_free_gc(connection, context);
    bench.counters["server_us"] = server / (static_cast<double>(bench.iterations()) * frames) * 1e6;
}
// The scroll or the stars, back to back or a tick apart.
BENCHMARK(BM_ScrollInServer)
    ->ArgNames({"scroll", "pace_ms"})
    ->Args({1, 0})
    ->Args({1, 24})
    ->Args({0, 0})
    ->Args({0, 24})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
