#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Status codes of the sound calls: negative means failure.
using TSoundStatus = std::int32_t;
constexpr TSoundStatus S_OK = 0;
constexpr TSoundStatus E_FAIL = static_cast<TSoundStatus>(0x80004005u);
// A repeat count that makes a segment repeat without end.
constexpr std::int32_t RepeatForever = -1;

class TdxMusicManager;
class TMixer;

// One loaded sound, ready to play as the background track or as an overlay effect.
// Segments are made and owned by their manager only.
class TdxMusicSegment
{
public:
    ~TdxMusicSegment();
    TdxMusicSegment(const TdxMusicSegment&) = delete;
    TdxMusicSegment& operator=(const TdxMusicSegment&) = delete;

    // primary: the one background track, replacing the one that plays;
    // otherwise one more overlay instance, mixed over the track and the other overlays.
    TSoundStatus Play(bool primary);
    // How often the sound repeats after its first playing; RepeatForever repeats without end.
    TSoundStatus SetRepeats(std::int32_t count);
    // Stops every playing instance of this sound at once.
    TSoundStatus Stop();
    // How many instances of this sound play now, as the track or as overlays.
    int PlayingCount() const;

private:
    friend class TdxMusicManager;
    struct Impl;
    explicit TdxMusicSegment(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Owns the audio device, as the mixer that plays on it, and every segment loaded through it.
// Without a device nothing loads and the whole run is silent.
class TdxMusicManager
{
public:
    using MixerOpener = std::function<std::unique_ptr<TMixer>()>;

    // Opens the device through the build's audio backend (OpenMixer, sound/Mixer.h).
    TdxMusicManager();
    explicit TdxMusicManager(MixerOpener openMixer);
    // Stops everything, releases every segment in load order and closes the device.
    ~TdxMusicManager();
    TdxMusicManager(const TdxMusicManager&) = delete;
    TdxMusicManager& operator=(const TdxMusicManager&) = delete;

    // Opens the audio device; a negative status when there is none to be had.
    TSoundStatus Initialize();
    // Loads a WAVE file named by a Windows-style relative path; nullptr on any failure.
    TdxMusicSegment* LoadSegment(const std::string& windowsPath);
    // How many decoded sounds the manager holds; segments of one unchanged file share one.
    int DecodedBufferCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The game holds its sounds in variables that may hold none. Calls through such a variable
// do nothing when it holds none, so the program never fails for want of a sound.
TdxMusicSegment* LoadSegment(TdxMusicManager* manager, const std::string& windowsPath);
void Play(TdxMusicSegment* segment, bool primary);
void SetRepeats(TdxMusicSegment* segment, std::int32_t count);
void Stop(TdxMusicSegment* segment);
