#pragma once

#include "sound/Mixer.h"

// The mixer without a device: the whole run plays silent, and the game goes on as with sound.
class TNullMixer final : public TMixer
{
public:
    bool IsOpen() const override { return false; }
    TSoundDecoding Decode(TDataFile&) override { return {nullptr, 0, "there is no audio device"}; }
    std::unique_ptr<TMixerVoice> VoiceOf(const DecodedSound&) override
    {
        return std::make_unique<TMixerVoice>();
    }
    bool PlayTrack(TMixerVoice&, int) override { return false; }
    bool PlayEffect(TMixerVoice&, int) override { return false; }
    void Stop(const TMixerVoice&) override {}
    void StopAll() override {}
    int PlayingCount(const TMixerVoice&) const override { return 0; }
};
