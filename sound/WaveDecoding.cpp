#include "sound/WaveDecoding.h"

#include "sound/DecodedSound.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

const char* const NotWave = "it is not a WAVE file";
constexpr std::size_t WaveHeaderSize = 12;

bool HasWaveHeader(SDL_RWops* file)
{
    char header[WaveHeaderSize];
    const bool complete = SDL_RWread(file, header, sizeof header, 1) == 1;
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return complete && std::memcmp(header, "RIFF", 4) == 0 &&
           std::memcmp(header + 8, "WAVE", 4) == 0;
}

// The chunks of the file up to its samples must lie within it. The audio library sets aside
// the room a chunk claims before it reads the chunk, so a few bytes claiming gigabytes are
// refused here; the library refuses a file cut short too, but only once it has failed to read.
std::string CheckChunks(SDL_RWops* file)
{
    const Sint64 size = SDL_RWsize(file);
    Sint64 at = WaveHeaderSize;
    std::string why;
    unsigned char header[8];
    while (why.empty() && SDL_RWseek(file, at, RW_SEEK_SET) == at &&
           SDL_RWread(file, header, sizeof header, 1) == 1) {
        const Sint64 length =
            header[4] | header[5] << 8 | header[6] << 16 | static_cast<Sint64>(header[7]) << 24;
        const Sint64 left = size - at - static_cast<Sint64>(sizeof header);
        if (length > left) {
            why = "the file is cut short: a chunk claims " + std::to_string(length) +
                  " bytes where " + std::to_string(left) + " are left";
        }
        if (std::memcmp(header, "data", 4) == 0) {
            break;
        }
        // Chunks start at even places: an odd-sized one is followed by a padding byte.
        at += static_cast<Sint64>(sizeof header) + length + (length & 1);
    }
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return why;
}

// The samples at the sound's own rate, before they are converted to the device's: the
// conversion makes a sound of few samples a second many times larger. An empty string when
// the sound may be decoded.
std::string CheckSamples(SDL_RWops* file)
{
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(file, 0, &format, &samples, &length) == nullptr) {
        return SDL_GetError();
    }
    SDL_FreeWAV(samples);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    const Uint64 frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (frameBytes == 0) {
        return "it has no samples to play";
    }
    if (format.freq < LowestSampleRate) {
        return "its sample rate, " + std::to_string(format.freq) + " Hz, is below the " +
               std::to_string(LowestSampleRate) + " Hz a sound needs";
    }
    const Uint64 frames = length / frameBytes;
    const auto rate = static_cast<Uint64>(format.freq);
    if (frames > LongestSoundSeconds * rate) {
        return "it lasts " + std::to_string(frames / rate) + " seconds, longer than the " +
               std::to_string(LongestSoundSeconds) + " a sound may";
    }
    return "";
}

// Decodes the file and closes it.
TSoundDecoding Decode(SDL_RWops* file)
{
    if (SDL_RWsize(file) > LargestSoundFile) {
        SDL_RWclose(file);
        return {nullptr, 0, "the file is larger than any sound the game accepts"};
    }
    if (!HasWaveHeader(file)) {
        SDL_RWclose(file);
        return {nullptr, 0, NotWave};
    }
    std::string why = CheckChunks(file);
    if (why.empty()) {
        why = CheckSamples(file);
    }
    if (!why.empty()) {
        SDL_RWclose(file);
        return {nullptr, 0, why};
    }
    Mix_Chunk* samples = Mix_LoadWAV_RW(file, 1);
    if (samples == nullptr) {
        return {nullptr, 0, Mix_GetError()};
    }
    return {std::make_shared<const DecodedSound>(samples), samples->alen, ""};
}

} // namespace

TSoundDecoding DecodeWave(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < WaveHeaderSize) {
        return {nullptr, 0, NotWave};
    }
    if (bytes.size() > INT_MAX) {
        return {nullptr, 0, "it is too large to read"};
    }
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (file == nullptr) {
        return {nullptr, 0, SDL_GetError()};
    }
    return Decode(file);
}

TSoundDecoding DecodeWaveFile(const std::string& nativePath)
{
    SDL_RWops* file = SDL_RWFromFile(nativePath.c_str(), "rb");
    if (file == nullptr) {
        return {nullptr, 0, SDL_GetError()};
    }
    return Decode(file);
}
