#pragma once

#include "platform/BmpLayout.h"

#include <QByteArray>
#include <QImage>

#include <string>

// A picture decoded from a Windows BMP file's bytes, or why the bytes make none.
struct TPictureDecoding
{
    // 32-bit RGB with every pixel taken from the file; null when the bytes were refused.
    QImage Picture;
    std::string Failure;
};

// Decodes a Windows BMP file whatever its contents look like: anything else is refused rather
// than guessed at as another format, and so is a picture too large for the game or one whose
// file leaves pixels undefined.
TPictureDecoding DecodePicture(const QByteArray& bytes);

// The largest file a picture may come in: the largest picture at 32 bits a pixel, with room
// for its headers and palette.
constexpr qint64 LargestPictureFile =
    qint64{LargestPictureSide} * LargestPictureSide * 4 + qint64{1024} * 1024;
