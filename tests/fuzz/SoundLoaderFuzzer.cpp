#include "tests/fuzz/SoundLoaderFuzz.h"

#include <cstdio>
#include <cstdlib>

// The libFuzzer entry of the sound loader: any fault stops the fuzzer, which keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TFuzzVerdict verdict = FuzzSoundLoader(std::span(data, size));
    if (!verdict.Fault.empty()) {
        std::fprintf(stderr, "sound loader: %s\n", verdict.Fault.c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!OpenDummyAudioDevice()) {
        std::fprintf(stderr, "sound loader: no audio device on the dummy driver\n");
        std::abort();
    }
    return 0;
}
