#include "bench/support/PlayScenes.h"
#include "bench/support/ProgramTicks.h"
#include "game/Explosions.h"
#include "game/GameStartUp.h"
#include "game/GameWindow.h"
#include "platform/Random.h"
#include "screens/ProgramWindows.h"
#include "screens/SmallWindows.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <time.h>
#include <vector>

// One second of the program as it runs: 42 ticks of every running timer, each tick with its
// repaints and a turn of the message loop, against the floor of the same second, 42 plain copies
// of one frame. Times are the CPU time of this thread, so other work on the machine does not count;
// times_floor is the second's time over its floor's, measured side by side in one process.

namespace {

constexpr int TicksPerSecond = 42;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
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

// The seconds timed so far, and their floors.
struct Timing
{
    double seconds = 0;
    double floorSeconds = 0;
};

// Times one second of the program as the iteration's time and, beside it, its floor: 42 copies
// of a frame of the given size.
template <typename Second>
void TimeSecond(benchmark::State& bench, Timing& timing, int floorWidth, int floorHeight,
                Second playSecond)
{
    const double start = ThreadSeconds();
    playSecond();
    const double spent = ThreadSeconds() - start;
    bench.SetIterationTime(spent);
    timing.seconds += spent;
    timing.floorSeconds += FloorSeconds(floorWidth, floorHeight);
}

void Report(benchmark::State& bench, const Timing& timing)
{
    bench.counters["floor_ms"] =
        benchmark::Counter(timing.floorSeconds * 1e3, benchmark::Counter::kAvgIterations);
    bench.counters["times_floor"] = timing.seconds / timing.floorSeconds;
}

// A game as a player plays it, the three small windows ticking hidden behind it: the gun held
// while the waves come, burst and leave their points. Every run plays the same game, from its
// eleventh second on, when the waves have come. `where` is where the ship stays: 0 in the middle
// of the arena, where it starts; 1 near a corner, the arena's border across the view; or 2,
// flying to and fro from the middle, so that the view scrolls every tick.
class PlayedGame
{
public:
    explicit PlayedGame(std::int64_t where) : flying_(where == 2)
    {
        constexpr int WarmUpSeconds = 10;
        constexpr int NearTheCorner = 150;
        // A second at the menu first, as a player spends before starting: the menu's frames
        // are then known, as they are while its window waits hidden behind the game.
        for (int tick = 0; tick < TicksPerSecond; ++tick) {
            program_.Tick(false);
        }
        program_.StartGame();
        RandSeed(42);
        // The explosions' scatter, the stars and the first wave's countdown too, which the
        // window drew from the clock when it was made.
        BuildExplosionTemplates(Form1->State);
        PlaceStars(Form1->State);
        SetStartUpValues(Form1->State);
        if (where == 1) {
            Form1->State.PlayerX = NearTheCorner;
            Form1->State.PlayerY = NearTheCorner;
        }
        while (tick_ < WarmUpSeconds * TicksPerSecond) {
            Tick();
        }
    }

    void Tick()
    {
        AimAndFire(Form1->State, tick_);
        if (flying_) {
            FlyToAndFro(Form1->State, tick_);
        }
        program_.Tick(true);
        ++tick_;
    }

private:
    ProgramTicks program_;
    const bool flying_;
    int tick_ = 0;
};

// Seconds of that game, timed for twenty seconds; the ship's health is topped up every second
// so that the game goes on. The argument is where the ship stays.
void BM_SecondOfPlay(benchmark::State& bench)
{
    PlayedGame game(bench.range(0));
    Timing timing;
    for (auto _ : bench) {
        Form1->State.Health = FullHealth;
        TimeSecond(bench, timing, ViewWidth, ViewHeight, [&] {
            for (int tick = 0; tick < TicksPerSecond; ++tick) {
                game.Tick();
            }
        });
    }
    Report(bench, timing);
}
BENCHMARK(BM_SecondOfPlay)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every cache line of a buffer this many megabytes long read and written, as the display server and
// whatever else the machine runs do between two ticks of the real program: the tick that follows
// finds the frames' pixels out of the caches.
void EvictCaches(std::size_t megabytes)
{
    static std::vector<std::uint64_t> buffer;
    buffer.resize(megabytes * 1024 * 1024 / sizeof(std::uint64_t));
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < buffer.size(); i += 8) {
        sum += ++buffer[i];
    }
    benchmark::DoNotOptimize(sum);
}

// The same game, with the caches emptied before every tick by reading a buffer of the second
// argument's megabytes (0: none); only the ticks are timed. The first argument is where the ship
// stays. A program that ticks every 24 ms on a busy machine meets its frames cold: this tells
// what a tick costs it, where the warm second above does not.
void BM_SecondOfPlayFromColdCaches(benchmark::State& bench)
{
    PlayedGame game(bench.range(0));
    const auto megabytes = static_cast<std::size_t>(bench.range(1));
    for (auto _ : bench) {
        Form1->State.Health = FullHealth;
        double spent = 0;
        for (int tick = 0; tick < TicksPerSecond; ++tick) {
            if (megabytes > 0) {
                EvictCaches(megabytes);
            }
            const double start = ThreadSeconds();
            game.Tick();
            spent += ThreadSeconds() - start;
        }
        bench.SetIterationTime(spent);
    }
}
BENCHMARK(BM_SecondOfPlayFromColdCaches)
    ->Args({0, 0})
    ->Args({0, 64})
    ->Args({2, 0})
    ->Args({2, 64})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same over the crowded arena above, set anew every second; the argument is the explosion
// detail, from the lowest, which the options start with, to the highest.
void BM_SecondOfCrowdedPlay(benchmark::State& bench)
{
    ProgramTicks program;
    program.StartGame();
    Timing timing;
    for (auto _ : bench) {
        CrowdArena(Form1->State, static_cast<std::uint8_t>(bench.range(0)));
        TimeSecond(bench, timing, ViewWidth, ViewHeight, [&] {
            for (int tick = 0; tick < TicksPerSecond; ++tick) {
                AimAndFire(Form1->State, tick);
                program.Tick(true);
            }
        });
    }
    Report(bench, timing);
}
BENCHMARK(BM_SecondOfCrowdedPlay)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The menu shown alone: its saucer is the only thing that moves.
void BM_SecondAtMenu(benchmark::State& bench)
{
    ProgramTicks program;
    Timing timing;
    for (auto _ : bench) {
        TimeSecond(bench, timing, SmallWindowWidth, SmallWindowHeight, [&] {
            for (int tick = 0; tick < TicksPerSecond; ++tick) {
                program.Tick(false);
            }
        });
    }
    Report(bench, timing);
}
BENCHMARK(BM_SecondAtMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
