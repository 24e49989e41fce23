#pragma once

#include "tests/fuzz/FuzzVerdict.h"

#include <cstdint>
#include <span>
#include <string>

// Opens the audio device on the dummy driver for the rest of the process, as the sound loader
// decodes into the device's format; false when it cannot be opened.
bool OpenDummyAudioDevice();

// Runs the sound loader over one file's bytes and checks what it gives: a refusal with a
// reason, or samples in whole frames of the device's format.
TFuzzVerdict FuzzSoundLoader(std::span<const std::uint8_t> bytes);
