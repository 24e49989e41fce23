#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <memory>

// The process's one audio device and its mixing channels. Channel 0 carries the music track;
// the others carry effects, so any number of shots and hits can sound over the music.
class AudioDevice
{
public:
    // Opens the device; nullptr when there is no device, no driver, or when it is already open.
    static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Plays a sound as the music track, replacing the track that plays; loops -1 is without end.
    bool PlayTrack(Mix_Chunk* sound, int loops);
    // Plays one more instance of a sound over everything that plays. With every effect channel
    // busy the oldest effect gives way, so the newest shot is always heard.
    bool PlayEffect(Mix_Chunk* sound, int loops);
    // Stops every instance of the sound, on the track and the effect channels alike.
    void Stop(const Mix_Chunk* sound);
    void StopAll();
    int PlayingCount(const Mix_Chunk* sound) const;

private:
    static constexpr int ChannelCount = 32;
    static constexpr int TrackChannel = 0;

    AudioDevice() = default;

    // When each effect channel was last started, counted in plays, to find the oldest effect.
    std::array<std::uint64_t, ChannelCount> startedAt_{};
    std::uint64_t plays_ = 0;
};
