#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QPainter;

// The options and help windows are 400 x 500 and have no real buttons: a click inside a
// hotspot acts, so each page shows a mark where its hotspot lies.
inline const QSize kPageSize(400, 500);

// "Назад", inside the back hotspot x 120..260, y 430..492.
void DrawBackMark(QPainter& painter);
// "Далее", filling the help window's next-page hotspot x 280..385, y 456..488.
void DrawNextMark(QPainter& painter);
// The page's title across the top, with an optional note at the right ("1 / 2").
void DrawPageHeading(QPainter& painter, const QString& title, const QColor& accent,
                     const QString& note = QString());
