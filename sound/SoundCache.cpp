/*
 * Keeps one decoding result per path and reuses it only while the file just opened has the
 * identity stored with it. Load opens the file on every call, so a changed or vanished file is
 * noticed before an old sound is handed out. Report remembers the last line said of each path, and
 * a successful decoding clears it.
 */
#include "sound/SoundCache.h"

#include "platform/ErrorLines.h"
#include "sound/WaveDecoding.h"

std::shared_ptr<const DecodedSound> SoundCache::Load(const std::string& nativePath, TMixer& mixer)
{
    TDataFile file(nativePath, LargestSoundFile, "sound");
    if (!file.IsOpen()) {
        entries_.erase(nativePath);
        Report(nativePath, "cannot open " + nativePath + ": " + file.Failure());
        return nullptr;
    }
    const auto known = entries_.find(nativePath);
    if (known != entries_.end() && known->second.identity == file.Identity()) {
        // Null for a file refused before, which is then neither decoded nor reported again.
        return known->second.sound;
    }
    const TFileIdentity identity = file.Identity();
    TSoundDecoding decoded = mixer.Decode(file);
    entries_[nativePath] = Entry{identity, decoded.Sound};
    if (decoded.Sound == nullptr) {
        // A new state of the file, so said even when an earlier one failed alike.
        reported_.erase(nativePath);
        Report(nativePath, "cannot load " + nativePath + ": " + decoded.Failure);
        return nullptr;
    }
    reported_.erase(nativePath);
    return decoded.Sound;
}

void SoundCache::Clear()
{
    entries_.clear();
    reported_.clear();
}

void SoundCache::Report(const std::string& nativePath, const std::string& line)
{
    auto& said = reported_[nativePath];
    if (said == line) {
        return;
    }
    said = line;
    WriteErrorLine("sound: " + line);
}
