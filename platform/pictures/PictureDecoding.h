#pragma once

#include "platform/pictures/BmpLayout.h"
#include "platform/pictures/PicturePixels.h"

#include <cstdint>
#include <span>
#include <string>

// A picture decoded from a Windows BMP file's bytes, or why the bytes make none.
struct TPictureDecoding
{
    // Every pixel taken from the file; empty (0 x 0) when the bytes were refused.
    TPicturePixels Picture;
    std::string Failure;
};

// The largest file a picture may come in: the largest picture at 32 bits a pixel, with room
// for its headers and palette. The game's largest file holds 586 KB.
constexpr std::int64_t LargestPictureFile =
    std::int64_t{LargestPictureSide} * LargestPictureSide * 4 + std::int64_t{1024} * 1024;

// What all the pictures read from files may take together once decoded, at four bytes a
// pixel. The game's sixteen pictures take 3.3 MB; eight pictures of the largest size fit.
constexpr std::int64_t PictureBudget = std::int64_t{32} * 1024 * 1024;

// Decodes a Windows BMP file whatever its contents look like: anything else is refused rather
// than guessed at as another format, and so is a picture too large for the game, one whose
// file leaves pixels undefined or names colours it does not define, and one that would take the
// pictures decoded before it
// (`takenAlready` bytes) past the budget. Nothing is decoded before the size is known to fit.
TPictureDecoding DecodePicture(std::span<const std::uint8_t> bytes, std::int64_t takenAlready = 0);
