#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

// Samples converted to the open audio device's format, allocated with SDL_malloc, or why
// there are none.
struct TConvertedSamples
{
    Uint8* Samples = nullptr;
    Uint32 Length = 0;
    std::string Failure;
};

// The most bytes that samples of this format and length take once converted to the open
// device's format, channels and rate.
std::uint64_t ConvertedBytesAtMost(const SDL_AudioSpec& format, Uint32 length);

// Converts samples to the open device's format a slice at a time, into one buffer of the size
// ConvertedBytesAtMost gives. Converting the whole sound in one pass would take a working
// buffer several times the size of the finished one (a sound of 8-bit mono samples is widened
// to 32-bit floats in stereo on the way); slice by slice, the work takes a few kilobytes more.
TConvertedSamples ConvertForDevice(const SDL_AudioSpec& format, const Uint8* samples,
                                   Uint32 length);
