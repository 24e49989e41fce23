#pragma once

#include "platform/pictures/BmpLayout.h"
#include "platform/pictures/PicturePixels.h"

#include <cstdint>
#include <span>
#include <string>

// Decodes the pixels of a Windows BMP file whose layout ReadBmpLayout gave, at every depth and
// in every storage the checks accept, into the colours Qt's image reader gave for them. Reads
// nothing outside `bytes`, whatever the layout says. Returns an empty string when `picture`
// holds every pixel, otherwise why the file makes no picture: it is cut short, or a pixel
// names a colour that its palette does not have.
std::string DecodeBmpPixels(std::span<const std::uint8_t> bytes, const TBmpLayout& layout,
                            TPicturePixels& picture);
