#pragma once

#include <QImage>

// A new image whose every row starts on a cache line: a 16-pixel row of a tile is then one line
// of memory rather than two, and drawing a frame again in its tiles touches half the lines.
// Qt's own images start 16 or 48 bytes into a line. Null when the memory cannot be had.
QImage AlignedImage(int width, int height, QImage::Format format);
