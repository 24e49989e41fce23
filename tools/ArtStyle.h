#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

// The one look of every picture: dark space, neon accents, clean outlines, DejaVu Sans.
namespace Art {

// Colours of the neon accents; each object kind keeps its own so the player tells them apart.
inline const QColor Cyan(40, 230, 255);    // the player's ship, its bullets, menu frames
inline const QColor Pink(255, 70, 170);    // titles, the pause sign, the crosshair
inline const QColor Violet(150, 100, 255); // secondary frames, nebulae
inline const QColor Lime(130, 255, 90);    // ring enemies
inline const QColor Red(255, 70, 80);      // row enemies
inline const QColor Amber(255, 170, 40);   // scatter enemies
inline const QColor Text(235, 240, 255);   // body text
inline const QColor SoftText(170, 180, 215);
inline const QColor Space(7, 6, 22); // the darkest backdrop colour

// Makes the DejaVu faces available; fails with the font file named when they are missing.
void LoadFonts();
// DejaVu Sans at a pixel size, greyscale antialiased so no colour fringes end up in the files.
QFont Font(int pixelSize, bool bold = true);

// A stroked outline with a soft glow around it, the neon line every picture is built from.
void NeonStroke(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width,
                qreal glow = 1.0);
// Text whose outline glows in a colour, with a bright core; flags as in QPainter::drawText.
void NeonText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, const QColor& colour, qreal glow = 1.0);
// Plain text with a faint dark shadow, for reading on a busy backdrop.
void BodyText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, const QColor& colour = Text);

// A deep-space backdrop filling the picture: gradient, nebula haze and stars.
// `density` scales the number of stars; a seed gives each page its own sky.
void SpaceBackdrop(QPainter& painter, const QRectF& area, std::uint32_t seed, qreal density = 1.0);
// A ringed planet lit from the upper left; the ring passes behind and in front of it.
void RingedPlanet(QPainter& painter, const QPointF& centre, qreal radius, const QColor& body,
                  const QColor& ring);
// A translucent rounded card that groups text or controls on a backdrop.
void Card(QPainter& painter, const QRectF& box, const QColor& edge);

// A round-cornered rectangle path.
QPainterPath RoundedBox(const QRectF& box, qreal radius);

} // namespace Art
