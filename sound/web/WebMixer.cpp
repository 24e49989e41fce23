/*
 * Plays decoded sounds through the page's Web Audio, with the work done by the imported web_audio
 * functions. Open yields a mixer only if the page opened its output, and the destructor closes
 * that output again. Each voice pairs a number with a sound: playing passes the page both the
 * number and the samples' address, while stopping and counting need the number alone.
 */
#include "sound/web/WebMixer.h"

#include "platform/ErrorLines.h"
#include "sound/DecodedSound.h"
#include "sound/web/WebSamples.h"

extern "C" {
// library_audio.js: the page's audio output, and its sources by voice.
int web_audio_open();
void web_audio_close();
void web_audio_forget(const void* samples);
int web_audio_play(int voice, const void* samples, int track, int loops);
void web_audio_stop(int voice);
void web_audio_stop_all();
int web_audio_playing(int voice);
}

namespace {

class TWebVoice final : public TMixerVoice
{
public:
    TWebVoice(int id, const DecodedSound& sound) : Id(id), Sound(sound) {}
    const int Id;
    // A reference, so the sound has to outlive its voices.
    const DecodedSound& Sound;
};

const TWebVoice& WebVoice(const TMixerVoice& voice)
{
    // Unchecked: the voice must come from this mixer's VoiceOf.
    return static_cast<const TWebVoice&>(voice);
}

} // namespace

std::unique_ptr<TWebMixer> TWebMixer::Open()
{
    if (web_audio_open() == 0) {
        return nullptr;
    }
    return std::unique_ptr<TWebMixer>(new TWebMixer());
}

TWebMixer::~TWebMixer()
{
    web_audio_close();
}

TSoundDecoding TWebMixer::Decode(TDataFile& file)
{
    return DecodeWebSamples(file, [](void* samples) {
        // The page drops the address before the block is freed, because malloc may later give the
        // same address to another sound.
        web_audio_forget(samples);
        ReleaseWebSamples(samples);
    });
}

std::unique_ptr<TMixerVoice> TWebMixer::VoiceOf(const DecodedSound& sound)
{
    // Counts up before use, so the first voice is 1 and no number repeats within a mixer.
    return std::make_unique<TWebVoice>(++lastVoice_, sound);
}

bool TWebMixer::PlayTrack(TMixerVoice& voice, int loops)
{
    const TWebVoice& web = WebVoice(voice);
    // The third argument tells the track (1) from an effect (0).
    return web_audio_play(web.Id, web.Sound.Samples(), 1, loops) != 0;
}

bool TWebMixer::PlayEffect(TMixerVoice& voice, int loops)
{
    const TWebVoice& web = WebVoice(voice);
    return web_audio_play(web.Id, web.Sound.Samples(), 0, loops) != 0;
}

void TWebMixer::Stop(const TMixerVoice& voice)
{
    web_audio_stop(WebVoice(voice).Id);
}

void TWebMixer::StopAll()
{
    web_audio_stop_all();
}

int TWebMixer::PlayingCount(const TMixerVoice& voice) const
{
    return web_audio_playing(WebVoice(voice).Id);
}

std::unique_ptr<TMixer> OpenMixer()
{
    std::unique_ptr<TMixer> mixer = TWebMixer::Open();
    if (!mixer) {
        WriteErrorLine("the page has no Web Audio: the game plays silent");
    }
    return mixer;
}
