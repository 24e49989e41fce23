#include "sound/sdl/SdlMixer.h"

#include "platform/ErrorLines.h"
#include "sound/DecodedSound.h"
#include "sound/sdl/AlsaMessages.h"
#include "sound/sdl/WaveDecoding.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int SampleRate = 44100;
constexpr int StereoChannels = 2;
// About 23 ms of sound per mixing pass: a shot is heard within a game tick.
constexpr int SamplesPerPass = 1024;

// SDL has one mixer per process, so only one owner may open it at a time.
bool deviceOpen = false;

// The driver chosen by SDL_AUDIODRIVER, or every driver SDL tries in turn when none is.
std::string DriversTried()
{
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen != nullptr && *chosen != 0) {
        return chosen;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        drivers += (i == 0 ? "" : ", ") + std::string(SDL_GetAudioDriver(i));
    }
    return drivers;
}

const char* CurrentDriver()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr ? driver : "chosen";
}

// A segment's own handle on the shared samples: SDL_mixer tells a channel's sound by its chunk.
struct SdlVoice final : TMixerVoice
{
    explicit SdlVoice(const DecodedSound& sound)
        : chunk{0, sound.Samples(), sound.Length(), MIX_MAX_VOLUME}
    {
    }

    Mix_Chunk chunk;
};

Mix_Chunk* ChunkOf(TMixerVoice& voice)
{
    return &static_cast<SdlVoice&>(voice).chunk;
}

const Mix_Chunk* ChunkOf(const TMixerVoice& voice)
{
    return &static_cast<const SdlVoice&>(voice).chunk;
}

} // namespace

std::unique_ptr<TSdlMixer> TSdlMixer::Open()
{
    if (deviceOpen) {
        WriteErrorLine("sound: the audio device is already open");
        return nullptr;
    }
    // SDL would catch SIGTERM and SIGINT for an event queue that nothing here reads, and the
    // program would no longer end on them; the program handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WriteErrorLine("sound: no audio driver would start (tried " + DriversTried() +
                       "): " + SDL_GetError() + "; playing without sound");
        return nullptr;
    }
    if (Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, StereoChannels, SamplesPerPass) != 0) {
        WriteErrorLine(std::string("sound: no audio device on the ") + CurrentDriver() +
                       " driver: " + Mix_GetError() + "; playing without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(ChannelCount);
    // A sound file cut short is refused rather than played up to where it breaks off.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    deviceOpen = true;
    return std::unique_ptr<TSdlMixer>(new TSdlMixer());
}

TSdlMixer::~TSdlMixer()
{
    StopAll();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

TSoundDecoding TSdlMixer::Decode(TDataFile& file)
{
    return DecodeWaveFile(file);
}

std::unique_ptr<TMixerVoice> TSdlMixer::VoiceOf(const DecodedSound& sound)
{
    return std::make_unique<SdlVoice>(sound);
}

bool TSdlMixer::PlayTrack(TMixerVoice& voice, int loops)
{
    return Mix_PlayChannel(TrackChannel, ChunkOf(voice), loops) >= 0;
}

bool TSdlMixer::PlayEffect(TMixerVoice& voice, int loops)
{
    int channel = TrackChannel + 1;
    for (int candidate = TrackChannel + 1; candidate < ChannelCount; ++candidate) {
        if (!Mix_Playing(candidate)) {
            channel = candidate;
            break;
        }
        if (startedAt_[candidate] < startedAt_[channel]) {
            channel = candidate;
        }
    }
    if (Mix_PlayChannel(channel, ChunkOf(voice), loops) < 0) {
        return false;
    }
    startedAt_[channel] = ++plays_;
    return true;
}

void TSdlMixer::Stop(const TMixerVoice& voice)
{
    const Mix_Chunk* sound = ChunkOf(voice);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound) {
            Mix_HaltChannel(channel);
        }
    }
}

void TSdlMixer::StopAll()
{
    Mix_HaltChannel(-1);
}

int TSdlMixer::PlayingCount(const TMixerVoice& voice) const
{
    const Mix_Chunk* sound = ChunkOf(voice);
    int count = 0;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound) {
            ++count;
        }
    }
    return count;
}

std::unique_ptr<TMixer> OpenMixer()
{
    return TSdlMixer::Open();
}
