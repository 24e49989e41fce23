#pragma once

#include "sound/WaveReader.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The format chunk of a WAVE file: its fields as read, and the checks the game makes of them,
// which keep the words players have seen from the audio library the game read its sounds
// with before. For the reader of WAVE files and its decoders of samples alone.
namespace wave {

using Bytes = std::span<const std::uint8_t>;

// Enough of the format chunk for every encoding read here: Microsoft ADPCM lists up to 256
// pairs of coefficients after 22 bytes of fields.
constexpr std::size_t MostFormatBytes = 22 + 256 * 4;

enum Encoding : std::uint16_t {
    Unknown = 0,
    Pcm = 1,
    MicrosoftAdpcm = 2,
    IeeeFloat = 3,
    ALaw = 6,
    MuLaw = 7,
    ImaAdpcm = 0x11,
    Mpeg = 0x50,
    MpegLayer3 = 0x55,
    Extensible = 0xFFFE,
};

inline std::uint16_t U16(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::int16_t S16(Bytes bytes, std::size_t at)
{
    return static_cast<std::int16_t>(U16(bytes, at));
}

inline std::uint32_t U32(Bytes bytes, std::size_t at)
{
    return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

// The fields of the format chunk.
struct Format
{
    std::uint16_t Tag = 0;
    std::uint16_t Encoding = 0; // the tag, or what the extensible header's GUID names
    std::uint16_t Channels = 0;
    std::uint32_t Rate = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t Bits = 0;
    std::uint16_t ExtensionSize = 0;
    std::uint32_t SamplesPerBlock = 0;
    std::array<std::uint8_t, 16> Guid{};
    Bytes Body;
};

// Reads the fields from the chunk's body (at most MostFormatBytes of it) and the length the
// chunk claims; an empty string when they are there.
std::string ReadFormat(Bytes body, std::uint32_t length, Format& format);
// Checks the fields as the game takes them, and gives a Microsoft ADPCM file's coefficients;
// an empty string when the format is taken.
std::string CheckFormat(Format& format, std::vector<std::int16_t>& coefficients);
// How the decoded samples are stored.
TSampleFormat StoredFormat(const Format& format);

} // namespace wave
