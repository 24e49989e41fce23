#include "bench/support/PlayScenes.h"
#include "bench/support/ProgramTicks.h"
#include "game/GameStartUp.h"
#include "game/GameWindow.h"
#include "platform/Random.h"
#include "platform/qt/QtReach.h"
#include "screens/ProgramWindows.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// What a second of play sends to the game window's repaints (on an X display the same rectangles
// go to the server as images in shared memory), beside what really changed on the screen in that
// second: the pixels that differ from one shown frame to the next. Both in bytes, four a pixel;
// sent_per_changed is the ratio.

namespace {

constexpr int TicksPerSecond = 42;
constexpr double BytesPerPixel = 4;

// Counts what the window's repaints send, as the presenter on an X display sends it.
class RepaintCounter : public QObject
{
public:
    struct Count
    {
        double Bytes = 0;
        std::int64_t Requests = 0;
    };
    Count Counted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const FormWidget& widget = QtWidgetOf(*Form1);
            const TViewScale scale = widget.Scale();
            std::vector<QRect> parts;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                parts.push_back(scale.ViewUnder(rect, widget.View().size()));
            }
            for (const QRect& part : parts) {
                const QRect area = scale.ToArea(part);
                Counted.Bytes += static_cast<double>(area.width()) * area.height() * BytesPerPixel;
                ++Counted.Requests;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The pixels of the window as it shows them, magnified in full screen: what its repaints left
// in its backing store.
QImage Shown()
{
    QWidget& widget = QtWidgetOf(*Form1);
    const auto* pixels = dynamic_cast<QImage*>(widget.backingStore()->paintDevice());
    return pixels->copy(0, 0, widget.width(), widget.height())
        .convertToFormat(QImage::Format_RGB32);
}

std::int64_t DifferingPixels(const QImage& before, const QImage& after)
{
    std::int64_t count = 0;
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            count += a[x] != b[x] ? 1 : 0;
        }
    }
    return count;
}

enum Scene { StillShipInAWave, MovingShipFiring, CrowdedArena };

// The scene is the first argument; the second is 1 for the window in full screen, magnified
// twice on the 2560 x 1600 screen of QT_QPA_PLATFORM=offscreen:configfile=tests/fullscreen/
// screens.json.
void BM_ShownBytes(benchmark::State& bench)
{
    const auto scene = static_cast<Scene>(bench.range(0));
    ProgramTicks program;
    program.StartGame();
    TGameState& State = Form1->State;
    RandSeed(42);
    PlaceStars(State);
    if (bench.range(1) == 1) {
        Form1->SetFullScreen(true);
        if (QtWidgetOf(*Form1).Scale().Factor != 2) {
            bench.SkipWithError("full screen needs the screens of tests/fullscreen/screens.json");
            return;
        }
    }
    RepaintCounter counter;
    // The view paints in a child of the window's own.
    QWidget& view = *QtWidgetOf(*Form1).findChild<ViewWidget*>();
    view.installEventFilter(&counter);
    RepaintCounter::Count sent;
    std::int64_t changed = 0;
    std::int64_t seconds = 0;
    int tick = 0;
    for (auto _ : bench) {
        switch (scene) {
        case StillShipInAWave:
            RingAroundShip(State);
            break;
        case MovingShipFiring:
            State.Health = FullHealth;
            break;
        case CrowdedArena:
            CrowdArena(State, 3);
            break;
        }
        // A tick for the scene to show, which the count leaves out.
        program.Tick(true);
        const RepaintCounter::Count start = counter.Counted;
        QImage before = Shown();
        for (int second = 0; second < TicksPerSecond; ++second, ++tick) {
            if (scene == StillShipInAWave) {
                HoldStill(State);
            } else {
                AimAndFire(State, tick);
            }
            if (scene == MovingShipFiring) {
                FlyToAndFro(State, tick);
            }
            program.Tick(true);
            bench.PauseTiming();
            QImage after = Shown();
            changed += DifferingPixels(before, after);
            before = after;
            bench.ResumeTiming();
        }
        ++seconds;
        sent.Bytes += counter.Counted.Bytes - start.Bytes;
        sent.Requests += counter.Counted.Requests - start.Requests;
    }
    const double secondsCounted = static_cast<double>(seconds);
    bench.counters["sent_bytes_per_s"] = sent.Bytes / secondsCounted;
    bench.counters["changed_bytes_per_s"] =
        static_cast<double>(changed) * BytesPerPixel / secondsCounted;
    bench.counters["sent_per_changed"] =
        changed == 0 ? 0.0 : sent.Bytes / (static_cast<double>(changed) * BytesPerPixel);
    bench.counters["requests_per_tick"] =
        static_cast<double>(sent.Requests) / (secondsCounted * TicksPerSecond);
    bench.counters["factor"] = QtWidgetOf(*Form1).Scale().Factor;
    view.removeEventFilter(&counter);
}
BENCHMARK(BM_ShownBytes)
    ->ArgsProduct({{StillShipInAWave, MovingShipFiring, CrowdedArena}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
