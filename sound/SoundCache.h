#pragma once

#include "platform/DataFile.h"
#include "sound/DecodedSound.h"
#include "sound/Mixer.h"

#include <map>
#include <memory>
#include <string>

// The decoded sounds by file. The music is loaded again at every game start; while the file is
// unchanged on disk (the same file, of the same size and modification time) the new load
// shares the samples decoded before, so game after game takes no more memory. An edited file
// is decoded anew. A file that cannot be had is reported on standard error once, not at every
// load: a broken file until it changes, a missing or unreadable one while the reason stays.
class SoundCache
{
public:
    // The file's samples as the mixer decodes them, or nullptr when it is missing or is no
    // readable WAVE file now.
    std::shared_ptr<const DecodedSound> Load(const std::string& nativePath, TMixer& mixer);
    void Clear();

private:
    // Says why a file cannot be had, unless that is what was said of it last.
    void Report(const std::string& nativePath, const std::string& line);

    struct Entry
    {
        TFileIdentity identity;
        // None for a file that was refused.
        std::shared_ptr<const DecodedSound> sound;
    };
    std::map<std::string, Entry> entries_;
    std::map<std::string, std::string> reported_;
};
