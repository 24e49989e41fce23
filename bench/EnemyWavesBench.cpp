#include "game/EnemyWaves.h"

#include "platform/Random.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int SpriteSize = 44;

// The enemy fields that one tick changes, so each round can start from the same table.
struct TEnemyTable
{
    OneBased<std::int32_t, MaxEnemies> X, Y, Step;
    OneBased<bool, MaxEnemies> Inbound, Chasing;

    void Save(const TGameState& State)
    {
        X = State.EnemyX;
        Y = State.EnemyY;
        Step = State.EnemyStep;
        Inbound = State.EnemyInbound;
        Chasing = State.EnemyChasing;
    }
    void Restore(TGameState& State) const
    {
        State.EnemyX = X;
        State.EnemyY = Y;
        State.EnemyStep = Step;
        State.EnemyInbound = Inbound;
        State.EnemyChasing = Chasing;
    }
};

// A round sprite on a transparent black square, like the game's enemy pictures.
void MakeEnemyPicture(TBitmap& picture, TColor color)
{
    picture.SetSize(SpriteSize, SpriteSize);
    picture.Canvas().Brush.Color = clBlack;
    picture.Canvas().FillRect({0, 0, SpriteSize, SpriteSize});
    picture.Canvas().Pen.Color = color;
    picture.Canvas().Brush.Color = color;
    picture.Canvas().Ellipse(2, 2, SpriteSize - 2, SpriteSize - 2);
    picture.Transparent = true;
}

// The worst the table allows: all 30 slots alive, 15 approaching around the ship in view and
// 15 chasing from out of view, and a countdown that expires every round into a full table.
void EnemyWavesTick(benchmark::State& bench)
{
    RandSeed(1);
    auto state = std::make_unique<TGameState>();
    TGameState& State = *state;
    State.BackBuffer.SetSize(ViewWidth, ViewHeight);
    MakeEnemyPicture(State.EnemyImage[RingFormation], RGB(255, 80, 80));
    MakeEnemyPicture(State.EnemyImage[RowFormation], RGB(80, 255, 80));
    MakeEnemyPicture(State.EnemyImage[ScatterFormation], RGB(80, 80, 255));
    State.PlayerX = 750;
    State.PlayerY = 750;
    State.CameraX = State.PlayerX - ViewWidth / 2;
    State.CameraY = State.PlayerY - ViewHeight / 2;
    State.Progress = 9000;

    SpawnWave(State, RingFormation, 9);
    SpawnWave(State, RowFormation, 6);
    for (int slot = 16; slot <= MaxEnemies; ++slot) {
        State.EnemyAlive[slot] = true;
        State.EnemyKind[slot] = ScatterFormation;
        State.EnemyChasing[slot] = true;
        State.EnemyX[slot] = 40 * slot;
        State.EnemyY[slot] = slot % 2 == 0 ? 60 : 1400;
    }
    TEnemyTable start;
    start.Save(State);

    for (auto _ : bench) {
        start.Restore(State);
        State.SpawnTimer = 1;
        MoveEnemies(State);
        UpdateWaves(State);
        DrawEnemies(State);
        benchmark::DoNotOptimize(State.EnemyX[MaxEnemies]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EnemyWavesTick)->Unit(benchmark::kMicrosecond);

} // namespace
