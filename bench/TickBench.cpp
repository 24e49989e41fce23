#include "game/EnemyWaves.h"
#include "game/Explosions.h"
#include "game/GameWindow.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>

namespace {

// The busiest frame the fixed tables allow: every enemy alive and chasing around the ship,
// every explosion running at the highest detail, a full nova stock.
void FillTables(TGameState& State)
{
    State.PlayerX = 750;
    State.PlayerY = 750;
    for (int i = 1; i <= MaxEnemies; ++i) {
        State.EnemyAlive[i] = true;
        State.EnemyChasing[i] = true;
        State.EnemyKind[i] = 1 + i % 3;
        State.EnemyX[i] = 420 + 20 * i;
        State.EnemyY[i] = 500 + 7 * i;
    }
    for (int e = 1; e <= MaxExplosions; ++e) {
        State.ExplosionActive[e] = true;
        State.ExplosionKind[e] = 1 + e % 3;
        State.ExplosionX[e] = 450 + 30 * e;
        State.ExplosionY[e] = 600 + 10 * e;
        State.ExplosionFrame[e] = 1 + e % 20;
    }
    State.ExplosionDetail = 3;
    State.NovaCount = 10;
    State.Health = 55;
    State.Score = 123456;
}

void BM_GameTick(benchmark::State& bench)
{
    SetDialogAnswerer([](const TDialogRequest&) { return TDialogAnswer{mrOk, {}}; });
    auto form = CreateForm<TForm1>();
    RandSeed(1);
    for (auto _ : bench) {
        bench.PauseTiming();
        FillTables(form->State);
        bench.ResumeTiming();
        form->Timer1Timer();
    }
    SetDialogAnswerer(nullptr);
}
BENCHMARK(BM_GameTick)->Unit(benchmark::kMicrosecond);

} // namespace
