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

// The largest file a picture may come in: the largest picture at 32 bits a pixel, with room
// for its headers and palette. The game's largest file holds 586 KB.
constexpr qint64 LargestPictureFile =
    qint64{LargestPictureSide} * LargestPictureSide * 4 + 1024 * 1024;

// What all the pictures read from files may take together once decoded, at four bytes a
// pixel. The game's sixteen pictures take 3.3 MB; eight pictures of the largest size fit.
constexpr qint64 PictureBudget = qint64{32} * 1024 * 1024;

// Decodes a Windows BMP file whatever its contents look like: anything else is refused rather
// than guessed at as another format, and so is a picture too large for the game, one whose
// file leaves pixels undefined, and one that would take the pictures decoded before it
// (`takenAlready` bytes) past the budget. Nothing is decoded before the size is known to fit.
TPictureDecoding DecodePicture(const QByteArray& bytes, qint64 takenAlready = 0);
