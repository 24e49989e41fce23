#include "game/Counters.h"
#include "game/Explosions.h"

#include "platform/Random.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The worst case the table allows: all twenty explosions running round the ship, every
// particle in view, one tick of drawing per iteration at the detail level given.
void BM_DrawExplosions(benchmark::State& bench)
{
    auto state = std::make_unique<TGameState>();
    RandSeed(1);
    BuildExplosionTemplates(*state);
    state->BackBuffer.SetSize(ViewWidth, ViewHeight);
    state->PlayerX = 750;
    state->PlayerY = 750;
    PlaceCamera(*state);
    TCanvas& canvas = state->BackBuffer.Canvas();
    canvas.Pen.Width = 3;
    canvas.Brush.Style = bsClear;
    state->ExplosionDetail = static_cast<std::uint8_t>(bench.range(0));

    // Within 20 of the ship even the widest burst (276 at frame 20) stays inside the view.
    for (int e = 1; e <= MaxExplosions; ++e) {
        StartExplosion(*state, 1 + e % ExplosionKinds, state->PlayerX + (e % 5) * 10 - 20,
                       state->PlayerY + (e / 5) * 10 - 20);
    }
    int frame = 1;
    for (auto _ : bench) {
        // Keep every slot running, all frames in turn.
        for (int e = 1; e <= MaxExplosions; ++e) {
            state->ExplosionActive[e] = true;
            state->ExplosionFrame[e] = frame;
        }
        DrawExplosions(*state);
        frame = frame % ExplosionFrames + 1;
    }
    bench.SetItemsProcessed(bench.iterations() * MaxExplosions * ExplosionParticles);
}
BENCHMARK(BM_DrawExplosions)->ArgName("detail")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
