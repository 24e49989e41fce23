#pragma once

#include "tests/fuzz/FuzzVerdict.h"

#include <cstdint>
#include <span>
#include <string>

// Runs the picture loader over one file's bytes and checks what it gives: a refusal with a
// reason, or an opaque picture within the size bound whose every pixel comes from the file, in
// the colour that Qt's image reader gives it. Of the files whose layout passes the checks, only
// those with a pixel naming a colour beyond the palette may be refused.
TFuzzVerdict FuzzPictureLoader(std::span<const std::uint8_t> bytes);
