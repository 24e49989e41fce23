/*
 * Resamples and reformats whole sounds through an SDL audio stream to match the device SDL_mixer
 * has open. Both public functions ask the mixer for the device's format on each call, so the
 * device must be open first. The size bound sets the first allocation; slices then go in, output
 * is drained after each, and a flush brings out the rest. One error string steers it all: once it
 * is set, no more input is fed and the buffer is freed.
 */
#include "sound/sdl/SampleConversion.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace {

// The input fed to the converter at a time.
constexpr Uint32 SliceFrames = 16384;
// The resampler's output may run past the exact ratio: its filter reaches 512 frames to
// either side, and the end of the sound is padded with silence that wide.
constexpr std::uint64_t ResamplerSlackFrames = 4096;

struct DeviceFormat
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

DeviceFormat OpenDeviceFormat()
{
    DeviceFormat device;
    // With no device open this leaves the fields at zero, and the size bound then comes to zero
    // too.
    Mix_QuerySpec(&device.rate, &device.format, &device.channels);
    return device;
}

std::uint64_t FrameBytes(Uint16 format, int channels)
{
    // The low byte of an SDL format is its bits a sample: AUDIO_S16LSB, 0x8010, gives 16, so a
    // stereo frame takes 4 bytes.
    return static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(format)) / 8 *
           static_cast<std::uint64_t>(channels);
}

} // namespace

std::uint64_t ConvertedBytesAtMost(const SDL_AudioSpec& format, Uint32 length)
{
    const DeviceFormat device = OpenDeviceFormat();
    const std::uint64_t frames = length / FrameBytes(format.format, format.channels);
    const auto from = static_cast<std::uint64_t>(format.freq);
    const auto to = static_cast<std::uint64_t>(device.rate);
    // Rounds up before adding the slack: 22050 frames at 22050 Hz become 44100 + 4096 = 48196 at
    // 44100 Hz, or 192784 bytes in 16-bit stereo.
    const std::uint64_t converted =
        from == to ? frames : (frames * to + from - 1) / from + ResamplerSlackFrames;
    return converted * FrameBytes(device.format, device.channels);
}

TConvertedSamples ConvertForDevice(const SDL_AudioSpec& format, const Uint8* samples, Uint32 length)
{
    const DeviceFormat device = OpenDeviceFormat();
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format.format, format.channels, format.freq, device.format,
                           static_cast<Uint8>(device.channels), device.rate);
    if (stream == nullptr) {
        return {nullptr, 0, SDL_GetError()};
    }
    // At least one byte, so a sound of no frames still gets a buffer.
    std::uint64_t room = std::max<std::uint64_t>(ConvertedBytesAtMost(format, length), 1);
    auto* converted = static_cast<Uint8*>(SDL_malloc(room));
    std::uint64_t written = 0;
    std::string why = converted == nullptr ? "there is no memory for its samples" : "";
    // Moves what the converter has made so far into the buffer.
    auto take = [&] {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0) {
            return;
        }
        if (written + static_cast<std::uint64_t>(available) > room) {
            room = written + static_cast<std::uint64_t>(available);
            // Kept apart from the old pointer, which stays valid when growing fails and is freed
            // at the end.
            auto* grown = static_cast<Uint8*>(SDL_realloc(converted, room));
            if (grown == nullptr) {
                why = "there is no memory for its samples";
                return;
            }
            converted = grown;
        }
        const int got = SDL_AudioStreamGet(stream, converted + written, available);
        if (got < 0) {
            why = SDL_GetError();
            return;
        }
        written += static_cast<std::uint64_t>(got);
    };
    const auto frameBytes = static_cast<Uint32>(FrameBytes(format.format, format.channels));
    // SDL refuses a put that ends inside a frame, so a partial last one is dropped: 10 bytes of
    // 4-byte frames give 8.
    const Uint32 whole = length - length % frameBytes;
    const Uint32 slice = SliceFrames * frameBytes;
    for (Uint32 at = 0; why.empty() && at < whole; at += std::min(slice, whole - at)) {
        if (SDL_AudioStreamPut(stream, samples + at,
                               static_cast<int>(std::min(slice, whole - at))) != 0) {
            why = SDL_GetError();
        } else {
            take();
        }
    }
    if (why.empty()) {
        // The stream holds back input its resampler still needs; without the flush and a last take
        // the sound would lose its end.
        if (SDL_AudioStreamFlush(stream) != 0) {
            why = SDL_GetError();
        } else {
            take();
        }
    }
    SDL_FreeAudioStream(stream);
    if (!why.empty()) {
        SDL_free(converted);
        return {nullptr, 0, why};
    }
    // Nothing written skips this, as a resize to zero could free the block.
    if (written < room && written > 0) {
        // Gives back the slack; a large block shrinks where it lies.
        if (auto* fitted = static_cast<Uint8*>(SDL_realloc(converted, written))) {
            converted = fitted;
        }
    }
    // The caller now owns the buffer and must release it with SDL_free.
    return {converted, static_cast<Uint32>(written), ""};
}
