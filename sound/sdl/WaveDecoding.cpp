#include "sound/sdl/WaveDecoding.h"

#include "platform/DataFile.h"
#include "sound/DecodedSound.h"
#include "sound/sdl/SampleConversion.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char* const NotWave = "it is not a WAVE file";
constexpr std::size_t WaveHeaderSize = 12;
constexpr std::int64_t Megabyte = std::int64_t{1024} * 1024;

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
// the sound may be converted.
std::string CheckSamples(const SDL_AudioSpec& format, Uint32 length)
{
    const Uint64 frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (frameBytes == 0 || length < frameBytes) {
        return "it has no samples to play";
    }
    if (format.freq < LowestSampleRate) {
        return "its sample rate, " + std::to_string(format.freq) + " Hz, is below the " +
               std::to_string(LowestSampleRate) + " Hz a sound needs";
    }
    if (format.freq > HighestSampleRate) {
        return "its sample rate, " + std::to_string(format.freq) + " Hz, is above the " +
               std::to_string(HighestSampleRate) + " Hz a sound may have";
    }
    const Uint64 frames = length / frameBytes;
    const auto rate = static_cast<Uint64>(format.freq);
    if (frames > LongestSoundSeconds * rate) {
        return "it lasts " + std::to_string(frames / rate) + " seconds, longer than the " +
               std::to_string(LongestSoundSeconds) + " a sound may";
    }
    return "";
}

std::string Megabytes(std::int64_t bytes)
{
    return std::to_string((bytes + Megabyte - 1) / Megabyte) + " MB";
}

// The samples as the audio library decodes them from the file, at the sound's own rate.
class FileSamples
{
public:
    // Reads the file and closes it.
    explicit FileSamples(SDL_RWops* file)
    {
        if (SDL_LoadWAV_RW(file, 1, &format_, &samples_, &length_) == nullptr) {
            failure_ = SDL_GetError();
        }
    }
    ~FileSamples() { SDL_FreeWAV(samples_); }
    FileSamples(const FileSamples&) = delete;
    FileSamples& operator=(const FileSamples&) = delete;

    const std::string& Failure() const { return failure_; }
    const SDL_AudioSpec& Format() const { return format_; }
    const Uint8* Samples() const { return samples_; }
    Uint32 Length() const { return length_; }

private:
    SDL_AudioSpec format_{};
    Uint8* samples_ = nullptr;
    Uint32 length_ = 0;
    std::string failure_;
};

TSoundDecoding Refuse(SDL_RWops* file, const std::string& why)
{
    SDL_RWclose(file);
    return {nullptr, 0, why};
}

// Decodes the file and closes it.
TSoundDecoding Decode(SDL_RWops* file)
{
    if (SDL_RWsize(file) > LargestSoundFile) {
        return Refuse(file, "the file is larger than any sound the game accepts");
    }
    if (!HasWaveHeader(file)) {
        return Refuse(file, NotWave);
    }
    if (std::string why = CheckChunks(file); !why.empty()) {
        return Refuse(file, why);
    }
    const FileSamples read(file);
    if (!read.Failure().empty()) {
        return {nullptr, 0, read.Failure()};
    }
    if (std::string why = CheckSamples(read.Format(), read.Length()); !why.empty()) {
        return {nullptr, 0, why};
    }
    // Known before a byte of it is made, so a sound past the budget costs nothing.
    const auto needed =
        static_cast<std::int64_t>(ConvertedBytesAtMost(read.Format(), read.Length()));
    if (DecodedSound::BytesHeld() + needed > SoundBudget) {
        return {nullptr, 0,
                "with it the game's sounds would take " +
                    Megabytes(DecodedSound::BytesHeld() + needed) + ", more than the " +
                    Megabytes(SoundBudget) + " they may take together"};
    }
    TConvertedSamples converted = ConvertForDevice(read.Format(), read.Samples(), read.Length());
    if (converted.Samples == nullptr) {
        return {nullptr, 0, converted.Failure};
    }
    return {std::make_shared<const DecodedSound>(converted.Samples, converted.Length, SDL_free),
            converted.Length, ""};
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

TSoundDecoding DecodeWaveFile(TDataFile& file)
{
    const int descriptor = file.Release();
    FILE* stream = fdopen(descriptor, "rb");
    if (stream == nullptr) {
        const std::string why = std::strerror(errno);
        close(descriptor);
        return {nullptr, 0, why};
    }
    SDL_RWops* opened = SDL_RWFromFP(stream, SDL_TRUE);
    if (opened == nullptr) {
        std::fclose(stream);
        return {nullptr, 0, SDL_GetError()};
    }
    return Decode(opened);
}
