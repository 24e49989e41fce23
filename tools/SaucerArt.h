#pragma once

#include <QPointF>

class QPainter;

// The flying saucer seen from the side: a glass dome on a metal disc with five lamps and a
// beam below. Drawn 80 x 45 with its disc's middle at `centre`; scale the painter for more.
void DrawSaucer(QPainter& painter, const QPointF& centre);
