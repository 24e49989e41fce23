#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class DecodedSound;

// The longest a sound may last, and the fewest samples a second it may play. The game's music
// lasts 24 seconds at 44 100 samples a second. Converted to the device's rate, a sound takes
// 176 400 bytes a second whatever its own rate, so the bounds keep a small file from decoding
// into hundreds of megabytes, and a few bytes from costing seconds of work.
constexpr int LongestSoundSeconds = 300;
constexpr int LowestSampleRate = 1000;
// The largest file a sound may come in, which is read whole before it is decoded.
constexpr std::int64_t LargestSoundFile = std::int64_t{64} * 1024 * 1024;

// A sound decoded from a WAVE file, or why the file makes none.
struct TSoundDecoding
{
    std::shared_ptr<const DecodedSound> Sound;
    // How many bytes of samples the sound holds in the device's format.
    std::size_t SampleBytes = 0;
    std::string Failure;
};

// Decodes a WAVE file's bytes into the format of the open audio device. Only a RIFF WAVE
// file is decoded: the mixer would hand anything else to its other decoders, which may take
// noise for music. A file beyond the size bound or a sound beyond the length bound is refused.
TSoundDecoding DecodeWave(std::span<const std::uint8_t> bytes);
// The same for a file on disk, named by its native path.
TSoundDecoding DecodeWaveFile(const std::string& nativePath);
