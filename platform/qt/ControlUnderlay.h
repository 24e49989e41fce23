#pragma once

#include <QImage>
#include <QObject>

// Paints the view's pixels under a control just before the control paints, where a control
// stands over a view that the toolkit does not paint: there the control has a window of its
// own, and its translucent edges would otherwise blend with whatever that window held, where
// the player is to see the picture through them. A control that fills its background itself
// is left to it.
class ControlUnderlay : public QObject
{
public:
    // The view is the form's client area, shown unmagnified under its controls.
    explicit ControlUnderlay(const QImage& view, QObject* parent) : QObject(parent), view_(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QImage& view_;
};
