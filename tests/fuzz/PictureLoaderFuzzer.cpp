#include "tests/fuzz/PictureLoaderFuzz.h"

#include <cstdio>
#include <cstdlib>

// The libFuzzer entry of the picture loader: any fault stops the fuzzer, which keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TFuzzVerdict verdict = FuzzPictureLoader(std::span(data, size));
    if (!verdict.Fault.empty()) {
        std::fprintf(stderr, "picture loader: %s\n", verdict.Fault.c_str());
        std::abort();
    }
    return 0;
}
