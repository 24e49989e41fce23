#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

// The game draws a transparent picture by skipping every pixel of the colour of its
// bottom-left pixel. All our transparent pictures use this one key colour.
inline const QColor KeyColour(255, 0, 255);

// One picture file the game reads: its path under the repository root and its final pixels.
struct Picture
{
    QString file;
    QImage image; // QImage::Format_RGB888, as written
    bool transparent = false;
};

// A fully transparent canvas to draw antialiased art on.
QImage ClearCanvas(QSize size);

// Art drawn by `draw(QPainter&)` on a clear canvas; the painter is finished before it returns.
template <typename Draw>
QImage PaintArt(QSize size, Draw draw)
{
    QImage art = ClearCanvas(size);
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return art;
}

// Turns antialiased art into a picture with a key colour. The game has no partial
// transparency, so faint fringes become key colour and the rest is laid over `matte`, the
// colour the picture is usually drawn on; no art pixel can come out as the key colour.
Picture KeyedPicture(const QString& file, const QImage& art, const QColor& matte);

// A picture drawn as it is, without a key colour.
Picture OpaquePicture(const QString& file, const QImage& art);
