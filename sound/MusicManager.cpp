#include "sound/MusicManager.h"

#include "platform/Paths.h"
#include "sound/Mixer.h"
#include "sound/NullMixer.h"
#include "sound/SoundCache.h"

#include <set>

struct TdxMusicSegment::Impl
{
    Impl(TMixer& mixer, std::shared_ptr<const DecodedSound> decoded)
        : mixer(mixer), decoded(std::move(decoded)), voice(mixer.VoiceOf(*this->decoded))
    {
    }

    TMixer& mixer;
    std::shared_ptr<const DecodedSound> decoded;
    // This segment's own voice on the shared samples, so stopping one segment leaves other
    // segments of the same file playing.
    std::unique_ptr<TMixerVoice> voice;
    int loops = 0;
};

TdxMusicSegment::TdxMusicSegment(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TdxMusicSegment::~TdxMusicSegment()
{
    // The mixer must not read the voice after it is gone.
    impl_->mixer.Stop(*impl_->voice);
}

TSoundStatus TdxMusicSegment::Play(bool primary)
{
    const bool started = primary ? impl_->mixer.PlayTrack(*impl_->voice, impl_->loops)
                                 : impl_->mixer.PlayEffect(*impl_->voice, impl_->loops);
    return started ? S_OK : E_FAIL;
}

TSoundStatus TdxMusicSegment::SetRepeats(std::int32_t count)
{
    // The count is unsigned to the original engine, so any negative one is all but endless.
    impl_->loops = count < 0 ? RepeatForever : count;
    return S_OK;
}

TSoundStatus TdxMusicSegment::Stop()
{
    impl_->mixer.Stop(*impl_->voice);
    return S_OK;
}

int TdxMusicSegment::PlayingCount() const
{
    return impl_->mixer.PlayingCount(*impl_->voice);
}

struct TdxMusicManager::Impl
{
    MixerOpener openMixer;
    std::unique_ptr<TMixer> mixer = std::make_unique<TNullMixer>();
    SoundCache cache;
    std::vector<std::unique_ptr<TdxMusicSegment>> segments;
};

TdxMusicManager::TdxMusicManager() : TdxMusicManager(OpenMixer) {}

TdxMusicManager::TdxMusicManager(MixerOpener openMixer) : impl_(std::make_unique<Impl>())
{
    impl_->openMixer = std::move(openMixer);
}

TdxMusicManager::~TdxMusicManager()
{
    impl_->mixer->StopAll();
    // Each segment stops its own instances as it goes, in the order they were loaded.
    for (std::unique_ptr<TdxMusicSegment>& segment : impl_->segments) {
        segment.reset();
    }
    impl_->segments.clear();
    impl_->cache.Clear();
    impl_->mixer.reset();
}

TSoundStatus TdxMusicManager::Initialize()
{
    if (!impl_->mixer->IsOpen()) {
        if (std::unique_ptr<TMixer> opened = impl_->openMixer()) {
            impl_->mixer = std::move(opened);
        }
    }
    return impl_->mixer->IsOpen() ? S_OK : E_FAIL;
}

TdxMusicSegment* TdxMusicManager::LoadSegment(const std::string& windowsPath)
{
    if (!impl_->mixer->IsOpen()) {
        return nullptr;
    }
    std::shared_ptr<const DecodedSound> decoded =
        impl_->cache.Load(NativePath(windowsPath), *impl_->mixer);
    if (decoded == nullptr) {
        return nullptr;
    }
    auto segmentImpl = std::make_unique<TdxMusicSegment::Impl>(*impl_->mixer, std::move(decoded));
    impl_->segments.push_back(
        std::unique_ptr<TdxMusicSegment>(new TdxMusicSegment(std::move(segmentImpl))));
    return impl_->segments.back().get();
}

int TdxMusicManager::DecodedBufferCount() const
{
    // Every decoded sound, cached or not, belongs to at least one segment.
    std::set<const DecodedSound*> distinct;
    for (const std::unique_ptr<TdxMusicSegment>& segment : impl_->segments) {
        distinct.insert(segment->impl_->decoded.get());
    }
    return static_cast<int>(distinct.size());
}

TdxMusicSegment* LoadSegment(TdxMusicManager* manager, const std::string& windowsPath)
{
    return manager != nullptr ? manager->LoadSegment(windowsPath) : nullptr;
}

void Play(TdxMusicSegment* segment, bool primary)
{
    if (segment != nullptr) {
        segment->Play(primary);
    }
}

void SetRepeats(TdxMusicSegment* segment, std::int32_t count)
{
    if (segment != nullptr) {
        segment->SetRepeats(count);
    }
}

void Stop(TdxMusicSegment* segment)
{
    if (segment != nullptr) {
        segment->Stop();
    }
}
