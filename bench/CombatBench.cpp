#include "game/Bullets.h"
#include "game/GameStartUp.h"
#include "game/Nova.h"
#include "game/NovaAward.h"
#include "game/ScorePopups.h"
#include "game/ShipContact.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int ShipX = 750;
constexpr int ShipY = 750;

// The point at a radius and an angle around the ship.
double AroundX(double radius, double angle)
{
    return ShipX + radius * std::sin(angle);
}
double AroundY(double radius, double angle)
{
    return ShipY - radius * std::cos(angle);
}

// The most work the combat steps can meet in one tick: all 30 enemies alive but out of every
// reach, so each of the 20 bullets and 300 nova particles is tested against all of them; every
// bullet and particle in view, so all are drawn; all 30 popups shown in view, early in their
// lives, so no pass ends early and each is written 30 times. Called before every tick, since
// the steps move bullets and particles and count popups down.
class BusiestCombat
{
public:
    BusiestCombat()
    {
        RandSeed(1);
        CreateBackBuffer(State);
        State.BackBuffer.Canvas().Brush.Style = bsClear;
        State.BulletImage.SetSize(10, 10);
        State.BulletImage.Canvas().Brush.Color = RGB(255, 128, 0);
        State.BulletImage.Canvas().FillRect({0, 0, 10, 10});
        State.BulletImage.Transparent = true;
        State.PlayerX = ShipX;
        State.PlayerY = ShipY;
        State.CameraX = ShipX - ViewWidth / 2;
        State.CameraY = ShipY - ViewHeight / 2;
        State.Health = 100;
        State.Firing = true;
        State.AimX = 20;
        for (int e = 1; e <= MaxEnemies; ++e) {
            const double angle = 2 * std::numbers::pi * e / MaxEnemies;
            // Centres 58 to 102 from the ship; particles and bullets pass far from the anchors.
            State.EnemyAlive[e] = true;
            State.EnemyKind[e] = 1 + e % 3;
            State.EnemyX[e] = Round(AroundX(80, angle));
            State.EnemyY[e] = Round(AroundY(80, angle));
        }
        for (int p = 1; p <= MaxPopups; ++p) {
            State.PopupActive[p] = true;
            State.PopupValue[p] = Random(300) + 100;
            State.PopupX[p] = State.CameraX + 20 + 25 * p;
            State.PopupY[p] = State.CameraY + 60 + 15 * p;
        }
        State.Score = 5000;
    }

    void Refill()
    {
        // A tick divisible by 5: the firing step looks for a free slot and finds none.
        State.TickCount = 100;
        for (int b = 1; b <= MaxBullets; ++b) {
            const double angle = 2 * std::numbers::pi * b / MaxBullets;
            State.BulletActive[b] = true;
            State.BulletX[b] = AroundX(220, angle);
            State.BulletY[b] = AroundY(220, angle);
            State.BulletDX[b] = 20 * std::sin(angle);
            State.BulletDY[b] = -20 * std::cos(angle);
        }
        State.NovaActive = true;
        State.NovaFrame = 5;
        for (int i = 1; i <= NovaParticles; ++i) {
            const double angle = 2 * std::numbers::pi * i / NovaParticles;
            State.NovaX[i] = AroundX(150, angle);
            State.NovaY[i] = AroundY(150, angle);
            State.NovaDX[i] = 30 * std::sin(angle);
            State.NovaDY[i] = -30 * std::cos(angle);
        }
        State.PopupTimer.Fill(PopupIdle);
    }

    std::unique_ptr<TGameState> StatePtr = std::make_unique<TGameState>();
    TGameState& State = *StatePtr;
};

// The combat steps of one tick in their order, with the refill of the tables.
void BM_CombatStepsOfOneTick(benchmark::State& bench)
{
    BusiestCombat combat;
    TGameState& State = combat.State;
    int defeats = 0;
    for (auto _ : bench) {
        combat.Refill();
        DrawBullets(State);
        FlyNova(State);
        FireBullet(State, false);
        CheckShipContacts(State, false, [&defeats] { ++defeats; });
        CheckBulletHits(State);
        CheckNovaHits(State);
        DrawScorePopups(State);
        FlyBullets(State);
        AwardNovas(State);
    }
    // Nothing may have hit, or later iterations would have had less to do.
    int alive = 0;
    for (int e = 1; e <= MaxEnemies; ++e) {
        alive += State.EnemyAlive[e] ? 1 : 0;
    }
    if (alive != MaxEnemies || defeats != 0) {
        bench.SkipWithError("an enemy was hit: the tables no longer hold the busiest case");
    }
}
BENCHMARK(BM_CombatStepsOfOneTick)->Unit(benchmark::kMicrosecond);

// The popup step alone with all 30 popups shown: 900 texts written.
void BM_DrawScorePopups(benchmark::State& bench)
{
    BusiestCombat combat;
    for (auto _ : bench) {
        combat.State.PopupTimer.Fill(PopupIdle);
        DrawScorePopups(combat.State);
    }
    bench.SetItemsProcessed(bench.iterations() * MaxPopups * 30);
}
BENCHMARK(BM_DrawScorePopups)->Unit(benchmark::kMicrosecond);

} // namespace
