/*
 * Turns WAVE samples, from memory or from a data file, into a DecodedSound in the SDL device's
 * format. The two entry points differ only in the reader they call. Convert then checks in order
 * the reader's failure, the budget shared by the decoded sounds and the conversion itself, and the
 * first that fails returns a null sound with its message, so later steps don't run.
 */
#include "sound/sdl/WaveDecoding.h"

#include "sound/DecodedSound.h"
#include "sound/WaveReader.h"
#include "sound/sdl/SampleConversion.h"

#include <SDL.h>

#include <string>

namespace {

constexpr std::int64_t Megabyte = std::int64_t{1024} * 1024;

// Rounds up: 1048576 bytes read as 1 MB, 1048577 as 2 MB.
std::string Megabytes(std::int64_t bytes)
{
    return std::to_string((bytes + Megabyte - 1) / Megabyte) + " MB";
}

SDL_AudioFormat SdlFormat(TSampleFormat format)
{
    switch (format) {
    case TSampleFormat::Unsigned8:
        return AUDIO_U8;
    case TSampleFormat::Signed16:
        return AUDIO_S16LSB;
    case TSampleFormat::Signed32:
        return AUDIO_S32LSB;
    // Float32 lands here, as does any value not listed above.
    default:
        return AUDIO_F32LSB;
    }
}

TSoundDecoding Convert(const TWaveSamples& read)
{
    if (!read.Failure.empty()) {
        return {nullptr, 0, read.Failure};
    }
    SDL_AudioSpec format{};
    format.freq = read.Format.Rate;
    format.format = SdlFormat(read.Format.Sample);
    format.channels = static_cast<Uint8>(read.Format.Channels);
    const auto length = static_cast<Uint32>(read.Samples.size());
    // Known before a byte of it is made, so a sound past the budget costs nothing.
    const auto needed = static_cast<std::int64_t>(ConvertedBytesAtMost(format, length));
    if (DecodedSound::BytesHeld() + needed > SoundBudget) {
        return {nullptr, 0,
                "with it the game's sounds would take " +
                    Megabytes(DecodedSound::BytesHeld() + needed) + ", more than the " +
                    Megabytes(SoundBudget) + " they may take together"};
    }
    TConvertedSamples converted = ConvertForDevice(format, read.Samples.data(), length);
    if (converted.Samples == nullptr) {
        return {nullptr, 0, converted.Failure};
    }
    // SDL_free goes along as the release function for the converted samples.
    return {std::make_shared<const DecodedSound>(converted.Samples, converted.Length, SDL_free),
            converted.Length, ""};
}

} // namespace

TSoundDecoding DecodeWave(std::span<const std::uint8_t> bytes)
{
    return Convert(ReadWave(bytes));
}

TSoundDecoding DecodeWaveFile(TDataFile& file)
{
    return Convert(ReadWaveFile(file));
}
