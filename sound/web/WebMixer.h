#pragma once

#include "sound/Mixer.h"

// The mixer of a page, over Web Audio: the music track and every effect are buffer sources
// into one output. The page may hold the sound back until the person first clicks or presses
// a key; until then everything plays silent, and goes on heard from then.
class TWebMixer final : public TMixer
{
public:
    // Nullptr when the page has no Web Audio.
    static std::unique_ptr<TWebMixer> Open();
    ~TWebMixer() override;
    TWebMixer(const TWebMixer&) = delete;
    TWebMixer& operator=(const TWebMixer&) = delete;

    bool IsOpen() const override { return true; }
    TSoundDecoding Decode(TDataFile& file) override;
    std::unique_ptr<TMixerVoice> VoiceOf(const DecodedSound& sound) override;
    bool PlayTrack(TMixerVoice& voice, int loops) override;
    bool PlayEffect(TMixerVoice& voice, int loops) override;
    void Stop(const TMixerVoice& voice) override;
    void StopAll() override;
    int PlayingCount(const TMixerVoice& voice) const override;

private:
    TWebMixer() = default;
    int lastVoice_ = 0;
};
