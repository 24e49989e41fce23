/*
 * Keeps the list of playing sounds and adds them up into the device's buffers. PlayTrack and
 * PlayEffect put entries in, Stop and StopAll take them out by hand, and Mix moves each one
 * forward and removes it once Add reports that it has ended. Every public method holds the mutex
 * for its whole run, so a sound cannot be stopped halfway through a buffer.
 */
#include "sound/win32/MixingDesk.h"

#include <algorithm>

void MixingDesk::PlayTrack(const void* voice, Sound sound, int loops)
{
    const std::lock_guard lock(mutex_);
    // The new track replaces the old one, even if the voice is the same.
    track_.assign(1, {voice, sound, 0, loops, ++plays_});
}

void MixingDesk::PlayEffect(const void* voice, Sound sound, int loops)
{
    const std::lock_guard lock(mutex_);
    const Playing playing{voice, sound, 0, loops, ++plays_};
    if (effects_.size() < static_cast<std::size_t>(EffectSlots)) {
        effects_.push_back(playing);
        return;
    }
    *std::min_element(effects_.begin(), effects_.end(), [](const Playing& a, const Playing& b) {
        return a.started < b.started;
    }) = playing;
}

void MixingDesk::Stop(const void* voice)
{
    const std::lock_guard lock(mutex_);
    const auto ofVoice = [voice](const Playing& p) { return p.voice == voice; };
    std::erase_if(track_, ofVoice);
    std::erase_if(effects_, ofVoice);
}

void MixingDesk::StopAll()
{
    const std::lock_guard lock(mutex_);
    track_.clear();
    effects_.clear();
}

int MixingDesk::PlayingCount(const void* voice) const
{
    const std::lock_guard lock(mutex_);
    const auto ofVoice = [voice](const Playing& p) { return p.voice == voice; };
    return static_cast<int>(std::count_if(track_.begin(), track_.end(), ofVoice) +
                            std::count_if(effects_.begin(), effects_.end(), ofVoice));
}

bool MixingDesk::Add(Playing& playing, std::int32_t* sum, std::size_t frames)
{
    std::size_t done = 0;
    while (done < frames) {
        if (playing.at >= playing.sound.frames) {
            // Without the test for zero frames, an empty sound set to repeat would spin here
            // forever.
            if (playing.loops == 0 || playing.sound.frames == 0) {
                return false;
            }
            // Loops of 2 play the sound three times; a negative count is left alone and never runs
            // out.
            if (playing.loops > 0) {
                --playing.loops;
            }
            playing.at = 0;
        }
        const std::size_t run = std::min(frames - done, playing.sound.frames - playing.at);
        const std::int16_t* from = playing.sound.samples + playing.at * 2;
        std::int32_t* to = sum + done * 2;
        for (std::size_t i = 0; i < run * 2; ++i) {
            to[i] += from[i];
        }
        playing.at += run;
        done += run;
    }
    // A sound finishing exactly at the buffer's end is dropped now, not counted as playing for
    // another buffer.
    return playing.at < playing.sound.frames || playing.loops != 0;
}

void MixingDesk::Mix(std::int16_t* out, std::size_t frames)
{
    const std::lock_guard lock(mutex_);
    sum_.assign(frames * 2, 0);
    const auto ended = [this, frames](Playing& p) { return !Add(p, sum_.data(), frames); };
    std::erase_if(track_, ended);
    std::erase_if(effects_, ended);
    // Cut to 16 bits only after adding, so loud sounds flatten instead of wrapping: 30000 + 10000
    // gives 32767.
    std::transform(sum_.begin(), sum_.end(), out, [](std::int32_t value) {
        return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
    });
}
