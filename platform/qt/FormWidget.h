#pragma once

#include "platform/WindowInput.h"
#include "platform/qt/ViewScale.h"
#include "platform/qt/XcbPresenter.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>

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
    // drawing shortcuts are off), rectangle by rectangle, so that only they go to the display;
    // a full-screen border stays as it is.
    void RepaintView(const QRegion& changed);
    // The client pixel under a point of this window, as the handlers get it.
    QPoint ClientPoint(QPoint widgetPoint) const;

    // Painted by the widget itself straight onto the display, where the display allows; the
    // toolkit's painting then only grabs the window.
    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The window's own pixels while it paints, when the view's pixels can be copied into them
    // as they are.
    QImage* WindowPixels();
    // Shows a region of the window through the presenter; without one, or where it fails,
    // the toolkit paints the window from then on.
    bool Present(const QRegion& area);

    // Shows frames on an X display without the toolkit's backing store.
    std::unique_ptr<XcbPresenter> presenter_;

    const QImage& view_;
    WindowHandlers& handlers_;
    int wheelAccumulator_ = 0;
    // The window's area with the view magnified in it, for full screen where the window's own
    // pixels are not to be written; kept from frame to frame.
    QImage shownArea_;
    bool placed_ = false;
    bool fullScreen_ = false;
    // Where the window stood before it went full screen, to stand there again after.
    QRect windowedGeometry_;
};
