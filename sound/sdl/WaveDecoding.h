#pragma once

#include "sound/WaveDecoding.h"

#include <cstdint>
#include <span>

class TDataFile;
struct TWaveSamples;

// Decodes a WAVE file's bytes into the format of the open SDL audio device: the samples are
// read and checked by sound/WaveReader.h, and converted here. A sound that would take the
// decoded sounds past their budget is refused.
TSoundDecoding DecodeWave(std::span<const std::uint8_t> bytes);
// The same for a file of the game's data, open for reading.
TSoundDecoding DecodeWaveFile(TDataFile& file);
