#include "game/EnemyWaves.h"
#include "game/Explosions.h"
#include "game/GameWindow.h"
#include "game/ScorePopups.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "screens/HelpWindow.h"
#include "screens/MenuWindow.h"
#include "screens/NewGame.h"
#include "screens/OptionsWindow.h"
#include "screens/ProgramWindows.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

// One second of the program as it runs: 42 ticks of every running timer, each followed by the
// repaint the ticks asked for, against the floor of the same second, 42 plain copies of one
// frame. Times are the CPU time of this thread, so other work on the machine does not count;
// times_floor is the second's time over its floor's, measured side by side in one process.

namespace {

constexpr int TicksPerSecond = 42;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The program as its entry makes it, the timers driven by hand so that every tick counts.
class Program
{
public:
    Program() : application_(argc_, argv_)
    {
        SetDialogAnswerer([](const TDialogRequest&) { return TDialogAnswer{mrOk, {}}; });
        CreateProgramWindows(application_);
        Form2->Show();
        StopRealTimers();
    }
    ~Program() { SetDialogAnswerer(nullptr); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void StartGame()
    {
        StartNewGame();
        StopRealTimers();
    }

    // Every timer that runs fires once, then the windows repaint what changed.
    void Tick(bool inPlay)
    {
        Form2->Timer1.Fire();
        if (inPlay) {
            Form1->Timer1.Fire();
        }
        Form3->Timer1.Fire();
        Form4->Timer1.Fire();
        QCoreApplication::sendPostedEvents();
    }

private:
    // Their handlers are fired by hand; the real timers would add ticks of their own.
    static void StopRealTimers()
    {
        for (TTimer* timer : {&Form1->Timer1, &Form2->Timer1, &Form3->Timer1, &Form4->Timer1}) {
            timer->SetEnabled(false);
        }
    }

    static inline int argc_ = 1;
    static inline char program_[] = "zorvanta";
    static inline char* argv_[] = {program_, nullptr};
    TApplication application_;
};

// A busy arena at the highest detail: three full waves closing in, every explosion slot
// running at staggered frames, every popup slot showing, and the gun firing at a sweeping aim.
// The waves start at full radius, so none reaches the ship within the second.
void MakeArenaBusy(TGameState& State)
{
    RandSeed(42);
    State.EnemyAlive.Fill(false);
    State.ExplosionActive.Fill(false);
    State.PopupActive.Fill(false);
    State.PopupTimer.Fill(PopupIdle);
    State.Health = FullHealth;
    State.ExplosionDetail = 3;
    SpawnWave(State, RingFormation, 9);
    SpawnWave(State, RowFormation, 9);
    SpawnWave(State, ScatterFormation, 9);
    for (int e = 1; e <= MaxExplosions; ++e) {
        StartExplosion(State, 1 + e % 3, State.PlayerX - 350 + 35 * e,
                       State.PlayerY - 250 + 25 * e);
        State.ExplosionFrame[e] = 1 + e % ExplosionFrames;
    }
    for (int p = 1; p <= MaxPopups; ++p) {
        LeaveScorePopup(State, State.PlayerX - 380 + 25 * p, State.PlayerY - 280 + 18 * p);
        State.PopupTimer[p] = 30 * p;
    }
    State.Firing = true;
}

void AimAt(TGameState& State, int tick)
{
    State.MouseX = 400 + static_cast<int>(250 * std::sin(tick * 0.15));
    State.MouseY = 300 + static_cast<int>(250 * std::cos(tick * 0.15));
}

// 42 plain copies of one frame of the given size.
double FloorSeconds(int width, int height)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    static std::vector<unsigned char> from;
    static std::vector<unsigned char> to;
    from.assign(bytes, 0x5a);
    to.assign(bytes, 0);
    const double start = ThreadSeconds();
    for (int copy = 0; copy < TicksPerSecond; ++copy) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(to.data());
    return ThreadSeconds() - start;
}

void Report(benchmark::State& bench, double seconds, double floorSeconds)
{
    bench.counters["floor_ms"] =
        benchmark::Counter(floorSeconds * 1e3, benchmark::Counter::kAvgIterations);
    bench.counters["times_floor"] = seconds / floorSeconds;
}

// The game shown over a busy arena, the three small windows ticking hidden behind it.
void BM_SecondOfPlay(benchmark::State& bench)
{
    Program program;
    program.StartGame();
    double seconds = 0;
    double floorSeconds = 0;
    for (auto _ : bench) {
        MakeArenaBusy(Form1->State);
        const double start = ThreadSeconds();
        for (int tick = 0; tick < TicksPerSecond; ++tick) {
            AimAt(Form1->State, tick);
            program.Tick(true);
        }
        const double spent = ThreadSeconds() - start;
        bench.SetIterationTime(spent);
        seconds += spent;
        floorSeconds += FloorSeconds(ViewWidth, ViewHeight);
    }
    Report(bench, seconds, floorSeconds);
}
BENCHMARK(BM_SecondOfPlay)->UseManualTime()->Unit(benchmark::kMillisecond);

// The menu shown alone: its saucer is the only thing that moves.
void BM_SecondAtMenu(benchmark::State& bench)
{
    Program program;
    double seconds = 0;
    double floorSeconds = 0;
    for (auto _ : bench) {
        const double start = ThreadSeconds();
        for (int tick = 0; tick < TicksPerSecond; ++tick) {
            program.Tick(false);
        }
        const double spent = ThreadSeconds() - start;
        bench.SetIterationTime(spent);
        seconds += spent;
        floorSeconds += FloorSeconds(400, 500);
    }
    Report(bench, seconds, floorSeconds);
}
BENCHMARK(BM_SecondAtMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
