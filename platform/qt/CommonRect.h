#pragma once

#include <QPoint>
#include <QRect>

#include <algorithm>

// The part two rectangles share, empty when they do not meet. Inline, where QRect's own cut is
// a call: showing a scrolling view's frame cuts hundreds of rectangles.
inline QRect CommonRect(const QRect& a, const QRect& b)
{
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                 QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}
