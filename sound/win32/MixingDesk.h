#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// The sounds playing and their sum, in the device's 16-bit stereo: one track and any number of
// effects up to the slots there are, the oldest effect giving way to a new one when every slot
// is taken, so the newest shot is always heard. The user-interface thread starts and stops the
// sounds while the device's thread mixes them.
class MixingDesk
{
public:
    // A sound's samples, interleaved left and right, which outlive its playing.
    struct Sound
    {
        const std::int16_t* samples = nullptr;
        std::size_t frames = 0;
    };

    static constexpr int EffectSlots = 31;

    // The voice tells a sound's instances apart from other voices' of the same samples.
    void PlayTrack(const void* voice, Sound sound, int loops);
    void PlayEffect(const void* voice, Sound sound, int loops);
    void Stop(const void* voice);
    void StopAll();
    int PlayingCount(const void* voice) const;

    // Writes the next frames of the sum, silence where nothing plays; the sounds that end in
    // them end.
    void Mix(std::int16_t* out, std::size_t frames);

private:
    struct Playing
    {
        const void* voice = nullptr;
        Sound sound;
        std::size_t at = 0;
        // Repeats after this one; -1 without end.
        int loops = 0;
        std::uint64_t started = 0;
    };

    static bool Add(Playing& playing, std::int32_t* sum, std::size_t frames);

    mutable std::mutex mutex_;
    std::vector<Playing> track_;
    std::vector<Playing> effects_;
    std::uint64_t plays_ = 0;
    std::vector<std::int32_t> sum_;
};
