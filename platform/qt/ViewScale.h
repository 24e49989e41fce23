#pragma once

#include "platform/qt/CommonRect.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// How a window's fixed-size view fills a larger area, as in full screen: magnified by the
// largest whole factor that fits (1 when even that does not), each view pixel a square block
// of area pixels, and centred, the rest of the area left to a border.
struct TViewScale
{
    int Factor = 1;
    // Where the view's top-left pixel lands in the area.
    QPoint Origin;

    static TViewScale Fit(QSize view, QSize area);

    // The area's rectangle that shows this rectangle of the view. This and the two below are
    // inline: a scrolling view's frame shows hundreds of rectangles.
    QRect ToArea(const QRect& view) const
    {
        return QRect(Origin + view.topLeft() * Factor, view.size() * Factor);
    }
    // The view pixel under a point of the area; points on the border lie outside the view.
    QPoint ToView(QPoint area) const
    {
        const QPoint inView = area - Origin;
        return QPoint(FloorDiv(inView.x(), Factor), FloorDiv(inView.y(), Factor));
    }
    // The view's pixels that show, whole or in part, in a rectangle of the area.
    QRect ViewUnder(const QRect& area, QSize view) const
    {
        return CommonRect(QRect(ToView(area.topLeft()), ToView(area.bottomRight())),
                          QRect(QPoint(), view));
    }

    // Writes a part of the view where it shows in the area's pixels, each view pixel a square
    // block of Factor x Factor pixels (nearest neighbour, so pixels stay crisp). Both images
    // hold 32-bit pixels; whatever of the part would fall outside the area is left out.
    void Show(const QImage& view, const QRect& part, QImage& area) const;
    // The same into an area's 32-bit pixels held elsewhere than in an image (memory shared with
    // the display server), rows `stride` bytes apart.
    void Show(const QImage& view, const QRect& part, uchar* pixels, qsizetype stride,
              QSize size) const;

    // Division rounding down, so that the border left of or above the view maps to negative
    // view pixels rather than to the view's first row or column. A window shows its view at
    // factor 1, where a division would cost its time for each of hundreds of rectangles.
    static int FloorDiv(int value, int divisor)
    {
        if (divisor == 1) {
            return value;
        }
        const int quotient = value / divisor;
        return value % divisor < 0 ? quotient - 1 : quotient;
    }
};
