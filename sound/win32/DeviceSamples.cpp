/*
 * Converts WAVE samples to the Windows mixer's 16-bit stereo at DeviceRate. ToDeviceSamples first
 * makes left and right floats at the file's own rate, then either rounds them straight to 16 bits
 * or interpolates between neighbouring frames. DeviceBytesOf foretells the size of that result
 * without converting; both count frames through ConvertedFrames, so a change to the rounding there
 * keeps them in step.
 */
#include "sound/win32/DeviceSamples.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One sample as a value from -1 to 1.
float SampleAt(const std::uint8_t* at, TSampleFormat format)
{
    switch (format) {
    case TSampleFormat::Unsigned8:
        return (static_cast<float>(*at) - 128.0f) / 128.0f;
    case TSampleFormat::Signed16: {
        std::int16_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return static_cast<float>(value) / 32768.0f;
    }
    case TSampleFormat::Signed32: {
        std::int32_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return static_cast<float>(static_cast<double>(value) / 2147483648.0);
    }
    case TSampleFormat::Float32: {
        float value = 0;
        std::memcpy(&value, at, sizeof value);
        // Float files may hold anything: NaN and infinities become silence, and values beyond full
        // scale are cut to it.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    }
    return 0;
}

// Full scale is lopsided in 16 bits: -1 gives -32768, but 1 would give 32768 and is held at 32767.
std::int16_t DeviceSample(float value)
{
    return static_cast<std::int16_t>(
        std::lround(std::clamp(value * 32768.0f, -32768.0f, 32767.0f)));
}

std::uint64_t ConvertedFrames(std::uint64_t frames, int rate)
{
    if (rate == DeviceRate || frames == 0) {
        return frames;
    }
    // Rounds up so the tail isn't lost: 100 frames at 48000 come to 91.875 and give 92.
    return (frames * DeviceRate + static_cast<std::uint64_t>(rate) - 1) /
           static_cast<std::uint64_t>(rate);
}

} // namespace

std::uint64_t DeviceBytesOf(const TWaveFormat& format, std::uint64_t length)
{
    if (format.FrameBytes() <= 0 || format.Rate <= 0) {
        return 0;
    }
    return ConvertedFrames(length / static_cast<std::uint64_t>(format.FrameBytes()), format.Rate) *
           DeviceFrameBytes;
}

std::vector<std::int16_t> ToDeviceSamples(const TWaveSamples& read)
{
    const TWaveFormat& format = read.Format;
    const int frameBytes = format.FrameBytes();
    if (frameBytes <= 0 || format.Rate <= 0) {
        return {};
    }
    const std::size_t frames = read.Samples.size() / static_cast<std::size_t>(frameBytes);
    const int sampleBytes = BytesPerSample(format.Sample);
    const bool mono = format.Channels == 1;
    // The frames as left and right values at their own rate.
    std::vector<float> stereo(frames * 2);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::uint8_t* at = read.Samples.data() + frame * static_cast<std::size_t>(frameBytes);
        stereo[frame * 2] = SampleAt(at, format.Sample);
        // Mono has no second sample in its frame; reading one would take the next frame's, and run
        // past the end on the last.
        stereo[frame * 2 + 1] =
            mono ? stereo[frame * 2] : SampleAt(at + sampleBytes, format.Sample);
    }
    const std::size_t converted = ConvertedFrames(frames, format.Rate);
    std::vector<std::int16_t> out(converted * 2);
    if (format.Rate == DeviceRate) {
        std::transform(stereo.begin(), stereo.end(), out.begin(), DeviceSample);
        return out;
    }
    // Source frames per output frame: 0.5 for a file at 22050.
    const double step = static_cast<double>(format.Rate) / DeviceRate;
    for (std::size_t frame = 0; frame < converted; ++frame) {
        const double from = static_cast<double>(frame) * step;
        // Both neighbours stop at the last frame. Three frames at 22050 give six; output frame 5
        // falls at 2.5, so both are frame 2 and its value is repeated. With no frames the loop
        // doesn't run, so frames - 1 can't wrap.
        const auto before = std::min(static_cast<std::size_t>(from), frames - 1);
        const std::size_t after = std::min(before + 1, frames - 1);
        const auto weight = static_cast<float>(from - static_cast<double>(before));
        for (std::size_t channel = 0; channel < 2; ++channel) {
            const float a = stereo[before * 2 + channel];
            const float b = stereo[after * 2 + channel];
            out[frame * 2 + channel] = DeviceSample(a + (b - a) * weight);
        }
    }
    return out;
}
