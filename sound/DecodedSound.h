#pragma once

#include <cstdint>

// A WAVE file decoded into its mixer's sample format, ready to mix. It owns its samples, and
// counts them among the decoded sounds the process holds while it lives. Headers only, so
// that a mixer makes its sounds without linking the music manager.
class DecodedSound
{
public:
    // Frees the samples the way the mixer allocated them.
    using ReleaseSamples = void (*)(void*);

    DecodedSound(std::uint8_t* samples, std::uint32_t length, ReleaseSamples release)
        : samples_(samples), length_(length), release_(release)
    {
        bytesHeld_ += length_;
    }
    ~DecodedSound()
    {
        bytesHeld_ -= length_;
        release_(samples_);
    }
    DecodedSound(const DecodedSound&) = delete;
    DecodedSound& operator=(const DecodedSound&) = delete;

    // Writable for the mixing libraries that take them so; mixers only read them.
    std::uint8_t* Samples() const { return samples_; }
    std::uint32_t Length() const { return length_; }

    // The bytes of samples that every decoded sound alive holds together.
    static std::int64_t BytesHeld() { return bytesHeld_; }

private:
    // Sounds are made and freed on the user-interface thread only.
    static inline std::int64_t bytesHeld_ = 0;

    std::uint8_t* samples_;
    std::uint32_t length_;
    ReleaseSamples release_;
};
