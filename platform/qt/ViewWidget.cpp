#include "platform/qt/ViewWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include <optional>

ViewWidget::ViewWidget(QWidget& form, const QImage& view, std::function<void()> beforePaint)
    : QWidget(&form), view_(view), beforePaint_(std::move(beforePaint)),
      presenter_(XcbPresenter::ForThisDisplay())
{
    // The mouse and the keys are the form's: moves with no button held reach it only through
    // a child that tracks them too.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (presenter_) {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    setGeometry(form.rect());
    // Under the controls, made after it.
    lower();
}

ViewWidget::~ViewWidget() = default;

QRegion RegionOf(std::span<const QRect> rects)
{
    // Halves joined: a region grown a rectangle at a time costs the square of their number.
    if (rects.size() <= 1) {
        return rects.empty() ? QRegion() : QRegion(rects.front());
    }
    const std::size_t half = rects.size() / 2;
    return RegionOf(rects.first(half)).united(RegionOf(rects.subspan(half)));
}

QPaintEngine* ViewWidget::paintEngine() const
{
    return presenter_ ? nullptr : QWidget::paintEngine();
}

void ViewWidget::Repaint(std::span<const QRect> rects)
{
    // A frame shows at the tick that drew it: painted at once rather than posted for a later
    // turn of the message loop, which would wake the loop once more for every frame.
    if (!isVisible() || !Present(rects)) {
        repaint(RegionOf(rects));
    }
}

bool ViewWidget::Present(std::span<const QRect> rects)
{
    if (!presenter_) {
        return false;
    }
    if (presenter_->Show(static_cast<std::uint32_t>(winId()), size(), view_,
                         TViewScale::Fit(view_.size(), size()), rects)) {
        return true;
    }
    presenter_.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    setAttribute(Qt::WA_NoSystemBackground, false);
    update();
    return false;
}

QImage* ViewWidget::WidgetPixels()
{
    // While it paints, the widget's painting goes to its window's pixels (or to a grab's).
    QPoint offset;
    QPaintDevice* const device = redirected(&offset);
    if (device == nullptr || device->devType() != QInternal::Image || !offset.isNull()) {
        return nullptr;
    }
    auto* const pixels = static_cast<QImage*>(device);
    // The view's pixels are opaque 32-bit ones: the same bytes in a window of either layout.
    const QImage::Format format = pixels->format();
    const bool sameBytes =
        format == QImage::Format_RGB32 ||
        (format == QImage::Format_ARGB32_Premultiplied && view_.format() == QImage::Format_RGB32);
    const bool onePixelEach = pixels->devicePixelRatio() == 1.0;
    return sameBytes && onePixelEach && view_.depth() == 32 ? pixels : nullptr;
}

void ViewWidget::paintEvent(QPaintEvent* event)
{
    beforePaint_();
    if (view_.isNull()) {
        return;
    }
    // Exposed parts of the window on the display; a grab is painted the toolkit's way.
    QPoint offset;
    if (redirected(&offset) == nullptr &&
        Present(std::vector<QRect>(event->region().begin(), event->region().end()))) {
        return;
    }
    // Only what changed: the rest of the window already shows the same pixels.
    const TViewScale scale = TViewScale::Fit(view_.size(), size());
    const QRegion border = event->region().subtracted(scale.ToArea(view_.rect()));
    if (!border.isEmpty()) {
        QPainter painter(this);
        for (const QRect& rect : border) {
            painter.fillRect(rect, Qt::black);
        }
    }
    // Copied straight into the window's own pixels where they can take them: a painter would
    // cost more than the copy for every small rectangle, and hands large ones to threads.
    QImage* const window = WidgetPixels();
    if (window == nullptr && scale.Factor > 1 && shownArea_.size() != size()) {
        shownArea_ = QImage(size(), QImage::Format_RGB32);
    }
    std::optional<QPainter> painter;
    for (const QRect& rect : event->region()) {
        // The view's pixels under what is repainted.
        const QRect pixels = scale.ViewUnder(rect, view_.size());
        if (pixels.isEmpty()) {
            continue;
        }
        if (window != nullptr) {
            scale.Show(view_, pixels, *window);
            continue;
        }
        if (!painter) {
            painter.emplace(this);
            painter->setCompositionMode(QPainter::CompositionMode_Source);
        }
        const QRect area = scale.ToArea(pixels);
        if (scale.Factor == 1) {
            painter->drawImage(area.topLeft(), view_, pixels);
            continue;
        }
        // In full screen each pixel becomes a square block, crisp.
        scale.Show(view_, pixels, shownArea_);
        painter->drawImage(area.topLeft(), shownArea_, area);
    }
    if (window != nullptr || scale.Factor == 1) {
        shownArea_ = QImage();
    }
}
