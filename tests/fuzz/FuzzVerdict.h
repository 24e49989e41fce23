#pragma once

#include <string>

// What a fuzz target made of one input: whether the loader took it, and what it did wrong.
struct TFuzzVerdict
{
    bool Loaded = false;
    // Empty when the loader behaved; a fuzzer stops on anything else.
    std::string Fault;
};
