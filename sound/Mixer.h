#pragma once

#include "sound/WaveDecoding.h"

#include <memory>

class DecodedSound;
class TDataFile;

// One segment's hold on a decoded sound: the mixer tells the instances it plays apart by it,
// so stopping one segment leaves other segments of the same file playing.
class TMixerVoice
{
public:
    virtual ~TMixerVoice() = default;
};

// What the music manager plays through: an audio device with one music track and any number
// of effects mixed over it. Each audio backend implements it; the manager keeps the rules.
// `loops` counts the repeats after the first playing, -1 repeats without end.
class TMixer
{
public:
    virtual ~TMixer() = default;

    // Whether a device is open; a mixer without one is never asked to decode or play.
    virtual bool IsOpen() const = 0;
    // Decodes a WAVE file of the game's data into the device's format, within the bounds of
    // sound/WaveDecoding.h.
    virtual TSoundDecoding Decode(TDataFile& file) = 0;
    // A new voice for the sound, which outlives it.
    virtual std::unique_ptr<TMixerVoice> VoiceOf(const DecodedSound& sound) = 0;
    // Plays the voice as the music track, replacing the track that plays.
    virtual bool PlayTrack(TMixerVoice& voice, int loops) = 0;
    // Plays one more instance of the voice over everything that plays, the newest heard first.
    virtual bool PlayEffect(TMixerVoice& voice, int loops) = 0;
    // Stops every instance of the voice, as the track and as effects alike.
    virtual void Stop(const TMixerVoice& voice) = 0;
    virtual void StopAll() = 0;
    virtual int PlayingCount(const TMixerVoice& voice) const = 0;
};

// Opens the process's audio device through the backend the build links; nullptr, said on
// standard error, when there is none to be had.
std::unique_ptr<TMixer> OpenMixer();
