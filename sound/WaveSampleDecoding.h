#pragma once

#include "sound/WaveFormatChunk.h"

#include <cstdint>
#include <string>
#include <vector>

// The samples of a WAVE file's data chunk in each encoding the game takes, as TSampleFormat
// stores them: PCM as it is (24-bit widened to 32), A-law and mu-law expanded, Microsoft and
// IMA ADPCM decoded, each to 16-bit samples. Only whole blocks are decoded.
namespace wave {

std::vector<std::uint8_t> PcmSamples(const Format& format, Bytes data);
std::vector<std::uint8_t> LawSamples(const Format& format, Bytes data);
// Fails, saying why, on a block that names a coefficient pair the file does not list.
std::vector<std::uint8_t> MicrosoftAdpcmSamples(const Format& format, Bytes data,
                                                const std::vector<std::int16_t>& coefficients,
                                                std::string& failure);
std::vector<std::uint8_t> ImaAdpcmSamples(const Format& format, Bytes data);

} // namespace wave
