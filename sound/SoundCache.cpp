#include "sound/SoundCache.h"

#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

// SDL_mixer would hand a file that is not a WAVE to its other decoders, which may take noise
// for music; only a RIFF WAVE header is let through.
bool HasWaveHeader(SDL_RWops* file)
{
    char header[12];
    const bool complete = SDL_RWread(file, header, sizeof header, 1) == 1;
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return complete && std::memcmp(header, "RIFF", 4) == 0 &&
           std::memcmp(header + 8, "WAVE", 4) == 0;
}

std::shared_ptr<const DecodedSound> Decode(const std::string& nativePath)
{
    SDL_RWops* file = SDL_RWFromFile(nativePath.c_str(), "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "Sound: cannot open %s: %s\n", nativePath.c_str(), SDL_GetError());
        return nullptr;
    }
    if (!HasWaveHeader(file)) {
        SDL_RWclose(file);
        std::fprintf(stderr, "Sound: %s is not a WAVE file\n", nativePath.c_str());
        return nullptr;
    }
    Mix_Chunk* samples = Mix_LoadWAV_RW(file, 1);
    if (samples == nullptr) {
        std::fprintf(stderr, "Sound: cannot read %s: %s\n", nativePath.c_str(), Mix_GetError());
        return nullptr;
    }
    return std::make_shared<const DecodedSound>(samples);
}

} // namespace

std::shared_ptr<const DecodedSound> SoundCache::Load(const std::string& nativePath)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(nativePath, error);
    const std::filesystem::file_time_type modified =
        error ? std::filesystem::file_time_type()
              : std::filesystem::last_write_time(nativePath, error);
    if (error) {
        entries_.erase(nativePath);
        std::fprintf(stderr, "Sound: cannot open %s: %s\n", nativePath.c_str(),
                     error.message().c_str());
        return nullptr;
    }
    const auto known = entries_.find(nativePath);
    if (known != entries_.end() && known->second.size == size &&
        known->second.modified == modified) {
        return known->second.sound;
    }
    std::shared_ptr<const DecodedSound> sound = Decode(nativePath);
    if (sound == nullptr) {
        entries_.erase(nativePath);
        return nullptr;
    }
    entries_[nativePath] = Entry{size, modified, sound};
    return sound;
}
