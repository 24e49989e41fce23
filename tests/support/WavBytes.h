#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a WAVE file says, field by field, so that a test can set any of them wrong on purpose.
// The byte rate follows from the rate and the block size; the sizes of the RIFF and data
// chunks are those of the bytes given unless set.
struct WavFields
{
    std::uint16_t tag = 1; // 1 PCM, 2 Microsoft ADPCM, 3 floating point, 0x11 IMA ADPCM ...
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // The bytes of one frame; channels times bits over eight when not given.
    std::optional<std::uint16_t> blockAlign;
    // The format's extra bytes, written after their size (cbSize) when there are any.
    std::string extension;
    bool formatChunk = true;
    std::string chunksBefore; // chunks between the format and the samples
    std::string samples;
    std::optional<std::uint32_t> dataSize;
    std::optional<std::uint32_t> riffSize;
};

// The bytes of the file: the RIFF header, the format chunk, the chunks before the samples and
// the data chunk.
std::string WavBytes(const WavFields& fields);

// A RIFF chunk: its four-letter id, the size of its body, the body padded to an even length.
std::string RiffChunk(const std::string& id, const std::string& body);

// 16-bit mono PCM holding a square tone, as the game's effects are in size and kind.
WavFields SquareTone(int milliseconds, int amplitude = 12000, std::uint32_t rate = 22050);

// The bytes of the square tone's file.
std::string SquareWave(int milliseconds, int amplitude = 12000, std::uint32_t rate = 22050);
