#pragma once

#include <SDL_mixer.h>

// A WAVE file decoded into the device's sample format, ready to mix.
class DecodedSound
{
public:
    explicit DecodedSound(Mix_Chunk* samples) : samples_(samples) {}
    ~DecodedSound() { Mix_FreeChunk(samples_); }
    DecodedSound(const DecodedSound&) = delete;
    DecodedSound& operator=(const DecodedSound&) = delete;

    const Mix_Chunk& Samples() const { return *samples_; }

private:
    Mix_Chunk* samples_;
};
