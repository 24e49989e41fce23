#pragma once

#include "sound/WaveDecoding.h"

class TDataFile;

// A WAVE file's samples as Web Audio takes them: a header of the rate, the channel count and
// the frame count (32-bit each, and one more unused), then each channel's frames in turn as 32-bit
// floats from -1 to 1. The page makes its buffers of them; `release` frees them once the sound is
// gone.
struct WebSamplesHeader
{
    int Rate = 0;
    int Channels = 0;
    int Frames = 0;
    // Puts the samples 16 bytes in, where the page reads them.
    int Padding = 0;
};

TSoundDecoding DecodeWebSamples(TDataFile& file, void (*release)(void*));
void ReleaseWebSamples(void* samples);
