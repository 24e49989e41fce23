#pragma once

#include "tools/Synth.h"

#include <string>

// Writes a mono WAVE file, PCM 16-bit at 44 100 Hz; throws naming the file on failure.
void WriteWav(const Synth::Signal& signal, const std::string& file);
