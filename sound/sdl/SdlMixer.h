#pragma once

#include "sound/Mixer.h"

#include <array>
#include <cstdint>

// The process's one audio device on SDL2_mixer, and its mixing channels. Channel 0 carries the
// music track; the others carry effects, so any number of shots and hits can sound over the
// music.
class TSdlMixer final : public TMixer
{
public:
    // Opens the device; nullptr when there is no device, no driver, or when it is already open.
    static std::unique_ptr<TSdlMixer> Open();
    ~TSdlMixer() override;
    TSdlMixer(const TSdlMixer&) = delete;
    TSdlMixer& operator=(const TSdlMixer&) = delete;

    bool IsOpen() const override { return true; }
    TSoundDecoding Decode(TDataFile& file) override;
    std::unique_ptr<TMixerVoice> VoiceOf(const DecodedSound& sound) override;
    bool PlayTrack(TMixerVoice& voice, int loops) override;
    // With every effect channel busy the oldest effect gives way, so the newest shot is always
    // heard.
    bool PlayEffect(TMixerVoice& voice, int loops) override;
    void Stop(const TMixerVoice& voice) override;
    void StopAll() override;
    int PlayingCount(const TMixerVoice& voice) const override;

private:
    static constexpr int ChannelCount = 32;
    static constexpr int TrackChannel = 0;

    TSdlMixer() = default;

    // When each effect channel was last started, counted in plays, to find the oldest effect.
    std::array<std::uint64_t, ChannelCount> startedAt_{};
    std::uint64_t plays_ = 0;
};
