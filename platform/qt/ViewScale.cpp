#include "platform/qt/ViewScale.h"

#include "platform/qt/CommonRect.h"

#include <algorithm>
#include <cstring>

namespace {

// One row of the view widened Factor times. A factor known at compile time lets the compiler
// turn the repeats into wide stores: 2 and 3 cover the screens of today.
template <int Factor>
void WidenRow(const QRgb* from, int width, QRgb* to)
{
    for (int x = 0; x < width; ++x) {
        for (int k = 0; k < Factor; ++k) {
            to[x * Factor + k] = from[x];
        }
    }
}

void WidenRow(const QRgb* from, int width, QRgb* to, int factor)
{
    switch (factor) {
    case 2:
        WidenRow<2>(from, width, to);
        break;
    case 3:
        WidenRow<3>(from, width, to);
        break;
    default:
        for (int x = 0; x < width; ++x) {
            to = std::fill_n(to, factor, from[x]);
        }
        break;
    }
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

void TViewScale::Show(const QImage& view, const QRect& part, QImage& area) const
{
    Show(view, part, area.bits(), area.bytesPerLine(), area.size());
}

void TViewScale::Show(const QImage& view, const QRect& part, uchar* pixels, qsizetype stride,
                      QSize size) const
{
    // The view pixels whose blocks lie whole inside the area.
    const QRect fits(QPoint(-FloorDiv(Origin.x(), Factor), -FloorDiv(Origin.y(), Factor)),
                     QPoint(FloorDiv(size.width() - Factor - Origin.x(), Factor),
                            FloorDiv(size.height() - Factor - Origin.y(), Factor)));
    // Cut inline: a scrolling view's frame is shown in hundreds of small parts.
    const QRect inside = CommonRect(CommonRect(part, QRect(QPoint(), view.size())), fits);
    if (inside.isEmpty()) {
        return;
    }
    // Rows by the images' strides, so that reading or writing one costs no call and no check
    // for a shared image.
    const uchar* const viewPixels = view.constBits();
    const qsizetype viewStride = view.bytesPerLine();
    const QPoint at = ToArea(inside).topLeft();
    const std::size_t rowBytes = std::size_t(inside.width()) * Factor * sizeof(QRgb);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(viewPixels + y * viewStride) + inside.left();
        uchar* const firstRow = pixels + (at.y() + (y - inside.top()) * Factor) * stride;
        auto* first = reinterpret_cast<QRgb*>(firstRow) + at.x();
        if (Factor == 1) {
            std::memcpy(first, from, rowBytes);
            continue;
        }
        WidenRow(from, inside.width(), first, Factor);
        // The other rows of the blocks repeat the first.
        for (int row = 1; row < Factor; ++row) {
            std::memcpy(reinterpret_cast<QRgb*>(firstRow + row * stride) + at.x(), first, rowBytes);
        }
    }
}
