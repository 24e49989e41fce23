#include "tests/fuzz/SoundLoaderFuzz.h"

#include "sound/MusicManager.h"
#include "sound/sdl/WaveDecoding.h"

#include <cstdlib>

namespace {

// The device plays 16-bit stereo at 44 100 Hz: four bytes a frame.
constexpr std::size_t FrameBytes = 4;
constexpr std::size_t DeviceRate = 44100;
// The longest sound converted to the device's rate, with a little room for the resampler.
constexpr std::size_t LongestSampleBytes = (LongestSoundSeconds + 1) * DeviceRate * FrameBytes;

} // namespace

bool OpenDummyAudioDevice()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static TdxMusicManager manager;
    return manager.Initialize() == S_OK;
}

TFuzzVerdict FuzzSoundLoader(std::span<const std::uint8_t> bytes)
{
    const TSoundDecoding result = DecodeWave(bytes);
    if (result.Sound == nullptr) {
        return {false, result.Failure.empty() ? "refused without saying why" : ""};
    }
    if (!result.Failure.empty()) {
        return {true, "decoded, yet gave a reason to refuse: " + result.Failure};
    }
    if (result.SampleBytes % FrameBytes != 0) {
        return {true, "decoded samples that end inside a frame"};
    }
    if (result.SampleBytes > LongestSampleBytes) {
        return {true, "decoded a sound longer than the bound"};
    }
    return {true, ""};
}
