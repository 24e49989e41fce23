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
    for (auto _ : bench) {
        const std::int32_t before = form->State.TickCount;
        QElapsedTimer clock;
        clock.start();
        form->Timer1.SetEnabled(true);
        while (clock.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        form->Timer1.SetEnabled(false);
        bench.counters["ticks_per_second"] =
            (form->State.TickCount - before) * 1000.0 / static_cast<double>(clock.elapsed());
    }
    SetDialogAnswerer(nullptr);
}
BENCHMARK(BM_TicksPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
