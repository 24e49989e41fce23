#include "sound/sdl/AlsaMessages.h"

#include <dlfcn.h>

namespace {

// ALSA's error handler: where it would print, it calls this instead.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

} // namespace

void SilenceAlsaMessages()
{
    // The audio layer loads ALSA at run time; loading it here first gives the same library,
    // whose handler then stays set for the audio layer. The library stays loaded for good.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) {
        return;
    }
    auto setHandler =
        reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) {
        setHandler(IgnoreAlsaMessage);
    }
}
