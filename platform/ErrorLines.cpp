#include "platform/ErrorLines.h"

#include <cstdio>
#include <utility>

namespace {

TErrorLineListener& Listener()
{
    static TErrorLineListener listener;
    return listener;
}

} // namespace

void WriteErrorLine(const std::string& message)
{
    if (Listener()) {
        Listener()(message);
        return;
    }
    // One write for the whole line, so that lines from the sound threads and the program's
    // own never run into each other.
    std::fprintf(stderr, "zorvanta: %s\n", message.c_str());
    std::fflush(stderr);
}

TErrorLineListener SetErrorLineListener(TErrorLineListener listener)
{
    return std::exchange(Listener(), std::move(listener));
}
