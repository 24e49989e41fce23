#pragma once

#include "sound/WaveDecoding.h"

#include <cstdint>
#include <span>

class TDataFile;

// Decodes a WAVE file's bytes into the format of the open SDL audio device. Only a RIFF WAVE
// file is decoded: the mixer would hand anything else to its other decoders, which may take
// noise for music. A file beyond the size bound, a sound beyond the length bound and a sound
// that would take the decoded sounds past their budget are refused.
TSoundDecoding DecodeWave(std::span<const std::uint8_t> bytes);
// The same for a file of the game's data, open for reading; it is read from its descriptor,
// which this takes over and closes.
TSoundDecoding DecodeWaveFile(TDataFile& file);
