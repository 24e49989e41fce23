#include "sound/MusicManager.h"
#include "tests/support/WavBytes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The shot effect loaded once, as the game window loads it; a shot then only plays it.
class LoadedShot
{
public:
    LoadedShot()
        : folder_(std::filesystem::temp_directory_path() /
                  ("zorvanta-sound-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder_);
        const std::filesystem::path file = folder_ / "gun.wav";
        std::ofstream(file, std::ios::binary) << SquareWave(1000);
        if (manager_.Initialize() == S_OK) {
            shot_ = manager_.LoadSegment(file.string());
        }
    }
    ~LoadedShot() { std::filesystem::remove_all(folder_); }

    TdxMusicSegment* Shot() const { return shot_; }

private:
    std::filesystem::path folder_;
    TdxMusicManager manager_;
    TdxMusicSegment* shot_ = nullptr;
};

void PlayShot(benchmark::State& state, TdxMusicSegment* shot)
{
    if (shot->Play(false) != S_OK) {
        state.SkipWithError("the shot did not play");
    }
}

// Shots while effect channels are free: the channels are cleared, off the clock, every few shots.
void BM_PlayShotOnFreeChannel(benchmark::State& state)
{
    LoadedShot loaded;
    if (loaded.Shot() == nullptr) {
        state.SkipWithError("no audio device or no shot sound");
        return;
    }
    int shots = 0;
    for (auto _ : state) {
        PlayShot(state, loaded.Shot());
        if (++shots == 16) {
            state.PauseTiming();
            loaded.Shot()->Stop();
            shots = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlayShotOnFreeChannel)->Repetitions(9)->ReportAggregatesOnly(true);

// Held fire with every effect channel busy: each shot takes the oldest effect's channel.
void BM_PlayShotAllChannelsBusy(benchmark::State& state)
{
    LoadedShot loaded;
    if (loaded.Shot() == nullptr) {
        state.SkipWithError("no audio device or no shot sound");
        return;
    }
    for (auto _ : state) {
        PlayShot(state, loaded.Shot());
    }
}
BENCHMARK(BM_PlayShotAllChannelsBusy)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
