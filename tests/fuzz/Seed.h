#pragma once

#include <string>

// A named input for a loader: a file as it would lie in data/.
struct TSeed
{
    std::string Name;
    std::string Bytes;
};
