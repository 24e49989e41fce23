#include "sound/AudioDevice.h"

#include "platform/ErrorLines.h"
#include "sound/AlsaMessages.h"

#include <SDL.h>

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

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open()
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
    return std::unique_ptr<AudioDevice>(new AudioDevice());
}

AudioDevice::~AudioDevice()
{
    StopAll();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

bool AudioDevice::PlayTrack(Mix_Chunk* sound, int loops)
{
    return Mix_PlayChannel(TrackChannel, sound, loops) >= 0;
}

bool AudioDevice::PlayEffect(Mix_Chunk* sound, int loops)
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
    if (Mix_PlayChannel(channel, sound, loops) < 0) {
        return false;
    }
    startedAt_[channel] = ++plays_;
    return true;
}

void AudioDevice::Stop(const Mix_Chunk* sound)
{
    for (int channel = 0; channel < ChannelCount; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound) {
            Mix_HaltChannel(channel);
        }
    }
}

void AudioDevice::StopAll()
{
    Mix_HaltChannel(-1);
}

int AudioDevice::PlayingCount(const Mix_Chunk* sound) const
{
    int count = 0;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound) {
            ++count;
        }
    }
    return count;
}
