#include "platform/ViewScale.h"

#include <algorithm>

namespace {

// Division rounding down, so that the border left of or above the view maps to negative
// view pixels rather than to the view's first row or column.
int FloorDiv(int value, int divisor)
{
    const int quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

} // namespace

TViewScale TViewScale::Fit(QSize view, QSize area)
{
    TViewScale scale;
    if (view.isEmpty()) {
        return scale;
    }
    scale.Factor =
        std::max(1, std::min(area.width() / view.width(), area.height() / view.height()));
    scale.Origin = QPoint((area.width() - view.width() * scale.Factor) / 2,
                          (area.height() - view.height() * scale.Factor) / 2);
    return scale;
}

QRect TViewScale::ToArea(const QRect& view) const
{
    return QRect(Origin + view.topLeft() * Factor, view.size() * Factor);
}

QPoint TViewScale::ToView(QPoint area) const
{
    const QPoint inView = area - Origin;
    return QPoint(FloorDiv(inView.x(), Factor), FloorDiv(inView.y(), Factor));
}
