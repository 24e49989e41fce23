#include "sound/DecodedSound.h"

namespace {

// Sounds are made and freed on the user-interface thread only.
std::int64_t bytesHeld = 0;

} // namespace

DecodedSound::DecodedSound(Uint8* samples, Mix_Chunk* chunk) : samples_(samples), chunk_(chunk)
{
    bytesHeld += chunk_->alen;
}

DecodedSound::~DecodedSound()
{
    bytesHeld -= chunk_->alen;
    // The chunk does not own the samples it plays, so they go after it.
    Mix_FreeChunk(chunk_);
    SDL_free(samples_);
}

std::int64_t DecodedSound::BytesHeld()
{
    return bytesHeld;
}
