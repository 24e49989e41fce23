#pragma once

#include "sound/DecodedSound.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The decoded sounds by file. The music is loaded again at every game start; while the file is
// unchanged on disk (same size and modification time) the new load shares the samples decoded
// before, so game after game takes no more memory. An edited file is decoded anew.
class SoundCache
{
public:
    // The file's samples, or nullptr when it is missing or is no readable WAVE file now.
    std::shared_ptr<const DecodedSound> Load(const std::string& nativePath);
    void Clear() { entries_.clear(); }

private:
    struct Entry
    {
        std::uintmax_t size;
        std::filesystem::file_time_type modified;
        std::shared_ptr<const DecodedSound> sound;
    };
    std::map<std::string, Entry> entries_;
};
