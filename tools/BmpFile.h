#pragma once

#include <QImage>
#include <QString>

// Writes a picture as a 24-bit Windows BMP, creating its folder; throws naming the file when
// it cannot be written or does not come out as 24 bits per pixel.
void SaveBmp24(const QImage& image, const QString& file);
