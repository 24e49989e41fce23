#pragma once

#include <QImage>
#include <QString>

#include <vector>

class QPainter;

// The game's icon: the menu's saucer over deep space on a rounded tile, drawn in a 256 x 256
// square; scale the painter for other sizes. Without `stars` the sky stays plain, as it must
// at 32 pixels and less, where the stars would only be noise.
void DrawIcon(QPainter& painter, bool stars);

// The icon at the pixel sizes a desktop looks for, transparent around the tile.
inline const std::vector<int> IconSizes = {16, 32, 48, 64, 128, 256};
QImage IconPicture(int size);

// Writes the icon as a scalable SVG file.
void WriteScalableIcon(const QString& file);
