#pragma once

#include "platform/ViewScale.h"

#include <QWidget>

class TForm;

// The Qt window behind a TForm: it shows the form's surface and turns Qt's events into the
// form's handlers.
class FormWidget : public QWidget
{
public:
    explicit FormWidget(TForm& form);

    // Where the form's client area shows in this window: as it is, or magnified in full screen.
    TViewScale Scale() const;
    // Repaints where a change of the client area shows (all of the client area while the
    // drawing shortcuts are off); a full-screen border stays as it is.
    void RepaintView(const QRect& changed);
    // The client pixel under a point of this window, as the handlers get it.
    QPoint ClientPoint(QPoint widgetPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm& form_;
    int wheelAccumulator_ = 0;
    // The client area magnified for full screen, kept from frame to frame.
    QImage magnified_;
};
