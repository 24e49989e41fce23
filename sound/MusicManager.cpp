#include "sound/MusicManager.h"

#include "platform/Paths.h"
#include "sound/AudioDevice.h"
#include "sound/SoundCache.h"

#include <set>

struct TdxMusicSegment::Impl
{
    Impl(AudioDevice& device, std::shared_ptr<const DecodedSound> decoded)
        : device(device), decoded(std::move(decoded)), sound{0, this->decoded->Samples().abuf,
                                                             this->decoded->Samples().alen,
                                                             this->decoded->Samples().volume}
    {
    }

    AudioDevice& device;
    std::shared_ptr<const DecodedSound> decoded;
    // This segment's own handle on the shared samples: the mixer tells instances apart by it,
    // so stopping one segment leaves other segments of the same file playing.
    Mix_Chunk sound;
    int loops = 0;
};

TdxMusicSegment::TdxMusicSegment(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TdxMusicSegment::~TdxMusicSegment()
{
    // The mixer must not read the handle after it is gone.
    impl_->device.Stop(&impl_->sound);
}

TSoundStatus TdxMusicSegment::Play(bool primary)
{
    const bool started = primary ? impl_->device.PlayTrack(&impl_->sound, impl_->loops)
                                 : impl_->device.PlayEffect(&impl_->sound, impl_->loops);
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
    impl_->device.Stop(&impl_->sound);
    return S_OK;
}

int TdxMusicSegment::PlayingCount() const
{
    return impl_->device.PlayingCount(&impl_->sound);
}

struct TdxMusicManager::Impl
{
    std::unique_ptr<AudioDevice> device;
    SoundCache cache;
    std::vector<std::unique_ptr<TdxMusicSegment>> segments;
};

TdxMusicManager::TdxMusicManager() : impl_(std::make_unique<Impl>()) {}

TdxMusicManager::~TdxMusicManager()
{
    if (impl_->device == nullptr) {
        return;
    }
    impl_->device->StopAll();
    // Each segment stops its own instances as it goes, in the order they were loaded.
    for (std::unique_ptr<TdxMusicSegment>& segment : impl_->segments) {
        segment.reset();
    }
    impl_->segments.clear();
    impl_->cache.Clear();
    impl_->device.reset();
}

TSoundStatus TdxMusicManager::Initialize()
{
    if (impl_->device == nullptr) {
        impl_->device = AudioDevice::Open();
    }
    return impl_->device != nullptr ? S_OK : E_FAIL;
}

TdxMusicSegment* TdxMusicManager::LoadSegment(const std::string& windowsPath)
{
    if (impl_->device == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const DecodedSound> decoded = impl_->cache.Load(NativePath(windowsPath));
    if (decoded == nullptr) {
        return nullptr;
    }
    auto segmentImpl = std::make_unique<TdxMusicSegment::Impl>(*impl_->device, std::move(decoded));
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
