#pragma once

// What every mixer keeps to when it decodes a sound file of the game's data, and what it
// gives back (sound/Mixer.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class DecodedSound;

// The longest a sound may last, and the fewest and most samples a second it may play. The
// game's music lasts 24 seconds at 44 100 samples a second. Converted to the device's rate, a
// sound takes 176 400 bytes a second whatever its own rate, so the bounds keep a small file
// from decoding into hundreds of megabytes, and a few bytes from costing seconds of work; the
// converter's work for each sample grows with the rate it comes down from, and past 4 MHz its
// sizes no longer fit in its counters.
constexpr int LongestSoundSeconds = 300;
constexpr int LowestSampleRate = 1000;
constexpr int HighestSampleRate = 384000;
// The largest file a sound may come in. The game's largest, the music, holds 2.0 MB; the audio
// library reads a file's samples whole, and widens compressed ones up to four times, before
// they are converted.
constexpr std::int64_t LargestSoundFile = std::int64_t{16} * 1024 * 1024;
// What all the decoded sounds held at once may take together in the device's format. The
// game's three sounds take 4.3 MB; the longest sound allowed takes 50 MB.
constexpr std::int64_t SoundBudget = std::int64_t{64} * 1024 * 1024;

// A sound decoded from a WAVE file, or why the file makes none.
struct TSoundDecoding
{
    std::shared_ptr<const DecodedSound> Sound;
    // How many bytes of samples the sound holds in the device's format.
    std::size_t SampleBytes = 0;
    std::string Failure;
};
