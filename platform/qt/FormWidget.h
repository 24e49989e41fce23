#pragma once

#include "platform/WindowInput.h"
#include "platform/qt/ControlUnderlay.h"
#include "platform/qt/ViewScale.h"
#include "platform/qt/ViewWidget.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

// What a window does with its widget's events, in the client area's pixels.
class WindowHandlers
{
public:
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseMove(TShiftState shift, int x, int y) = 0;
    // Every turn of the wheel; false when the turn needs no more handling as notches.
    virtual bool MouseWheel(TShiftState shift, int delta, TPoint at) = 0;
    // Every full downward notch of the turns not handled whole.
    virtual void MouseWheelDown(TShiftState shift, TPoint at) = 0;
    // A key going down (not its repeats), with its virtual-key code.
    virtual void KeyDown(int virtualKey, TShiftState shift) = 0;
    // A character key, Esc included.
    virtual void KeyPress(char32_t key) = 0;
    // The window is asked to close: whether it may, its close handler having run when it may.
    virtual bool Closing() = 0;
    // The window shows or hides (minimised, it counts as hidden).
    virtual void Shown(bool shown) = 0;
    // The view is about to be painted: all that was drawn must be on it.
    virtual void BeforePaint() = 0;

protected:
    ~WindowHandlers() = default;
};

// The Qt window behind a TForm: it shows the form's client area, whole or magnified in full
// screen, and passes Qt's events on to the form's handlers.
class FormWidget : public QWidget
{
public:
    // The view is the form's client area, which the widget shows and never writes.
    FormWidget(const QImage& view, WindowHandlers& handlers);
    ~FormWidget() override;

    // Shows the window in its mode and in front: centred on the screen the first time.
    void ShowWindow();
    // Full screen shows the view magnified by the largest whole factor that fits the screen,
    // centred on black; the mode outlives hiding and showing the window.
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen);

    // Where the form's client area shows in this window: as it is, or magnified in full screen.
    TViewScale Scale() const;
    const QImage& View() const { return view_; }
    // Repaints where a change of the client area shows (all of the client area while the
    // drawing shortcuts are off), so that only that goes to the display; a full-screen border
    // stays as it is.
    void RepaintView(const QRegion& changed);
    // The client pixel under a point of this window, as the handlers get it.
    QPoint ClientPoint(QPoint widgetPoint) const;
    // A child control, such as a combo box, that shows over the view.
    void HoldControl(QWidget& control);
    // Whether the view goes to the display past the toolkit's painting, in memory shared with
    // the X server.
    bool Presented() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The child that shows the view; the window owns it.
    ViewWidget* viewWidget_ = nullptr;

    const QImage& view_;
    WindowHandlers& handlers_;
    // The controls over a presented view, which the window owns, and what paints the view
    // under them.
    std::vector<QPointer<QWidget>> controls_;
    ControlUnderlay underlay_;
    int wheelAccumulator_ = 0;
    bool placed_ = false;
    bool fullScreen_ = false;
    // Where the window stood before it went full screen, to stand there again after.
    QRect windowedGeometry_;
};
