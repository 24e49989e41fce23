#pragma once

#include "tests/fuzz/FuzzVerdict.h"

#include <cstdint>
#include <span>
#include <string>

// Runs the picture loader over one file's bytes and checks what it gives: a refusal with a
// reason, or a 32-bit picture within the size bound whose every pixel comes from the file.
TFuzzVerdict FuzzPictureLoader(std::span<const std::uint8_t> bytes);
