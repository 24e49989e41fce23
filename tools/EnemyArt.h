#pragma once

#include <QPointF>

class QPainter;

// The three enemy kinds, each with its own shape and colour so a wave's kind reads at a glance:
// 1 a ring drone (lime), 2 a winged fighter (red), 3 a spiked mine (amber).
// Drawn at the size of the game's 45 x 45 sprites around `centre`; scale the painter for less.
void DrawEnemy(QPainter& painter, int kind, const QPointF& centre);
