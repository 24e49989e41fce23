#include "game/GameWindow.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

// How many ticks a second the game window's real timer delivers, busy frames included.
// The game counts every speed in ticks, so this is the game's speed: 1000 / 24 = 41.7.
void BM_TicksPerSecond(benchmark::State& bench)
{
    SetDialogAnswerer([](const TDialogRequest&) { return TDialogAnswer{mrOk, {}}; });
    auto form = CreateForm<TForm1>();
    // Timed from the first tick to the last, so the wait for the first one does not count.
    QElapsedTimer clock;
    qint64 firstTick = -1;
    qint64 lastTick = -1;
    int ticks = 0;
    form->Timer1.OnTimer = [&] {
        lastTick = clock.nsecsElapsed();
        if (firstTick < 0) {
            firstTick = lastTick;
        }
        ++ticks;
        form->Timer1Timer();
    };
    for (auto _ : bench) {
        firstTick = lastTick = -1;
        ticks = 0;
        clock.start();
        form->Timer1.SetEnabled(true);
        while (clock.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        form->Timer1.SetEnabled(false);
        bench.counters["ticks_per_second"] =
            (ticks - 1) * 1e9 / static_cast<double>(lastTick - firstTick);
    }
    SetDialogAnswerer(nullptr);
}
BENCHMARK(BM_TicksPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
