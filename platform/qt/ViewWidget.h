#pragma once

#include "platform/qt/ViewScale.h"
#include "platform/qt/XcbPresenter.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>

// The child of a form's window that shows the form's client area, whole or magnified in full
// screen, and covers all of the window under its controls. On an X display that shares memory
// with this process it is a window of its own that the presenter paints, past the toolkit's
// backing store; elsewhere, and in a grab, the toolkit paints it. Either way the controls are
// its siblings and paint above it the toolkit's way.
class ViewWidget : public QWidget
{
public:
    // The view is the form's client area as last presented, which this widget shows and never
    // writes; beforePaint runs before a part is painted, so that all that was drawn is on it.
    ViewWidget(QWidget& form, const QImage& view, std::function<void()> beforePaint);
    ~ViewWidget() override;

    // Whether the view goes to the display through the presenter.
    bool Presented() const { return presenter_ != nullptr; }
    // Repaints rectangles of the widget at once, so that only they go to the display.
    void Repaint(std::span<const QRect> rects);

    // Painted by the presenter, where there is one; the toolkit's painting then only grabs it.
    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows rectangles through the presenter; where it fails, the toolkit paints the widget from
    // then on.
    bool Present(std::span<const QRect> rects);
    // The widget's own pixels while it paints, when the view's pixels can be copied into them
    // as they are.
    QImage* WidgetPixels();

    const QImage& view_;
    std::function<void()> beforePaint_;
    std::unique_ptr<XcbPresenter> presenter_;
    // The widget's area with the view magnified in it, for full screen where the widget's own
    // pixels are not to be written; kept from frame to frame.
    QImage shownArea_;
};

// The region the rectangles cover together.
QRegion RegionOf(std::span<const QRect> rects);
