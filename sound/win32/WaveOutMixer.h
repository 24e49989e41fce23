#pragma once

#include "sound/Mixer.h"
#include "sound/win32/MixingDesk.h"

#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

// The process's audio device on waveOut, fed by a thread of our own that mixes the sounds
// playing (MixingDesk) into each buffer the device hands back. With ZORVANTA_SOUND_CAPTURE
// naming a file, every buffer mixed is also written to it, raw 16-bit stereo at 44 100 frames
// a second, for the tests to hear.
class WaveOutMixer final : public TMixer
{
public:
    // Opens the device; nullptr, said on standard error, when there is none.
    static std::unique_ptr<WaveOutMixer> Open();
    ~WaveOutMixer() override;
    WaveOutMixer(const WaveOutMixer&) = delete;
    WaveOutMixer& operator=(const WaveOutMixer&) = delete;

    bool IsOpen() const override { return true; }
    TSoundDecoding Decode(TDataFile& file) override;
    std::unique_ptr<TMixerVoice> VoiceOf(const DecodedSound& sound) override;
    bool PlayTrack(TMixerVoice& voice, int loops) override;
    bool PlayEffect(TMixerVoice& voice, int loops) override;
    void Stop(const TMixerVoice& voice) override;
    void StopAll() override;
    int PlayingCount(const TMixerVoice& voice) const override;

private:
    // About 23 ms a buffer, four ahead: a shot is heard within a few game ticks, and a late
    // turn of the mixing thread does not break the sound.
    static constexpr std::size_t BufferFrames = 1024;
    static constexpr std::size_t BufferCount = 4;

    WaveOutMixer(HWAVEOUT device, HANDLE ready);
    void Feed();

    HWAVEOUT device_;
    HANDLE ready_;
    std::array<std::vector<std::int16_t>, BufferCount> samples_;
    std::array<WAVEHDR, BufferCount> headers_{};
    MixingDesk desk_;
    std::FILE* capture_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::thread feeder_;
};
