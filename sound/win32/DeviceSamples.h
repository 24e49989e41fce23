#pragma once

#include "sound/WaveReader.h"

#include <cstdint>
#include <string>
#include <vector>

// The one format the Windows mixer plays and mixes in: 16-bit stereo at 44 100 frames a
// second, the format of the game's own sounds.
constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
constexpr std::uint64_t DeviceFrameBytes = 4;

// How many bytes samples of this format and byte length take once converted.
std::uint64_t DeviceBytesOf(const TWaveFormat& format, std::uint64_t length);

// A WAVE file's samples converted to the device's format: each frame's channels reduced to
// a left and a right (mono played on both, more than two channels from their first two),
// then brought to the device's rate by linear interpolation.
std::vector<std::int16_t> ToDeviceSamples(const TWaveSamples& read);
