/*
 * Decodes a WAVE file into one malloc'd block that the page can read directly: a header, then the
 * float samples channel by channel. The size is worked out and held against the shared budget
 * before the block is allocated. The finished block belongs to the DecodedSound, which gets the
 * caller's release function; that function has to end in ReleaseWebSamples, or otherwise call
 * free.
 */
#include "sound/web/WebSamples.h"

#include "sound/DecodedSound.h"
#include "sound/WaveReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::int64_t Megabyte = std::int64_t{1024} * 1024;

// A sample as a float from -1 to 1.
float SampleAt(const std::uint8_t* at, TSampleFormat format)
{
    switch (format) {
    case TSampleFormat::Unsigned8:
        // Unsigned 8-bit has its silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        return (static_cast<float>(*at) - 128.0f) / 128.0f;
    case TSampleFormat::Signed16: {
        std::int16_t value;
        // Copied rather than read through a cast pointer, as the bytes need not be aligned for the
        // type.
        std::memcpy(&value, at, sizeof value);
        return static_cast<float>(value) / 32768.0f;
    }
    case TSampleFormat::Signed32: {
        std::int32_t value;
        std::memcpy(&value, at, sizeof value);
        // A double holds every 32-bit integer exactly, so rounding happens only once, on the way
        // to float.
        return static_cast<float>(static_cast<double>(value) / 2147483648.0);
    }
    case TSampleFormat::Float32: {
        float value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    }
    return 0.0f;
}

} // namespace

TSoundDecoding DecodeWebSamples(TDataFile& file, void (*release)(void*))
{
    const TWaveSamples read = ReadWaveFile(file);
    if (!read.Failure.empty()) {
        return {nullptr, 0, read.Failure};
    }
    const TWaveFormat& format = read.Format;
    const std::size_t frameBytes = static_cast<std::size_t>(format.FrameBytes());
    // Division drops an incomplete last frame, and a frame size of zero counts as no frames
    // instead of dividing by zero.
    const std::size_t frames = frameBytes == 0 ? 0 : read.Samples.size() / frameBytes;
    const std::size_t length = sizeof(WebSamplesHeader) +
                               frames * static_cast<std::size_t>(format.Channels) * sizeof(float);
    const auto needed = static_cast<std::int64_t>(length);
    if (DecodedSound::BytesHeld() + needed > SoundBudget) {
        return {nullptr, 0,
                "with it the game's sounds would take " +
                    std::to_string((DecodedSound::BytesHeld() + needed + Megabyte - 1) / Megabyte) +
                    " MB, more than the " + std::to_string(SoundBudget / Megabyte) +
                    " MB they may take together"};
    }
    auto* block = static_cast<std::uint8_t*>(std::malloc(length));
    if (block == nullptr) {
        return {nullptr, 0, "there is no memory for its samples"};
    }
    const WebSamplesHeader header{format.Rate, format.Channels, static_cast<int>(frames), 0};
    std::memcpy(block, &header, sizeof header);
    auto* channels = reinterpret_cast<float*>(block + sizeof header);
    const int sampleBytes = BytesPerSample(format.Sample);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::uint8_t* at = read.Samples.data() + frame * frameBytes;
        for (int channel = 0; channel < format.Channels; ++channel) {
            // Interleaved input becomes one run per channel: with 100 frames, frame 3 of channel 1
            // goes to index 1 * 100 + 3 = 103.
            channels[static_cast<std::size_t>(channel) * frames + frame] =
                SampleAt(at + channel * sampleBytes, format.Sample);
        }
    }
    return {
        std::make_shared<const DecodedSound>(block, static_cast<std::uint32_t>(length), release),
        length, ""};
}

void ReleaseWebSamples(void* samples)
{
    std::free(samples);
}
