#pragma once

#include <SDL_mixer.h>

#include <cstdint>

// A WAVE file decoded into the device's sample format, ready to mix. It owns its samples, and
// counts them among the decoded sounds the process holds while it lives.
class DecodedSound
{
public:
    // Takes the samples, allocated with SDL_malloc, and the mixer's chunk made over them.
    DecodedSound(Uint8* samples, Mix_Chunk* chunk);
    ~DecodedSound();
    DecodedSound(const DecodedSound&) = delete;
    DecodedSound& operator=(const DecodedSound&) = delete;

    const Mix_Chunk& Samples() const { return *chunk_; }

    // The bytes of samples that every decoded sound alive holds together.
    static std::int64_t BytesHeld();

private:
    Uint8* samples_;
    Mix_Chunk* chunk_;
};
