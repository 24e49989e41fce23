#include "sound/SoundCache.h"

#include "sound/WaveDecoding.h"

#include <cstdio>
#include <system_error>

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
    TSoundDecoding decoded = DecodeWaveFile(nativePath);
    if (decoded.Sound == nullptr) {
        entries_.erase(nativePath);
        std::fprintf(stderr, "Sound: cannot load %s: %s\n", nativePath.c_str(),
                     decoded.Failure.c_str());
        return nullptr;
    }
    entries_[nativePath] = Entry{size, modified, decoded.Sound};
    return decoded.Sound;
}
