#pragma once

#include "platform/Backend.h"
#include "platform/qt/ControlUnderlay.h"
#include "platform/qt/ViewScale.h"
#include "platform/qt/ViewWidget.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <span>
#include <string>
#include <vector>

// The Qt window of a form: it shows the form's client area, whole or magnified in full screen,
// and passes Qt's events on to the form's handlers.
class FormWidget final : public QWidget, public BackendWindow
{
public:
    FormWidget(int clientWidth, int clientHeight, const std::string& caption, WindowEvents& events);
    ~FormWidget() override;

    void Show() override { ShowWindow(); }
    void Hide() override { hide(); }
    bool Visible() const override { return isVisible(); }
    void Close() override { close(); }
    void SetCaption(const std::string& caption) override;
    void SetCursorShown(bool shown) override;
    // The mode outlives hiding and showing the window.
    bool FullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool fullScreen) override;
    // The view is wrapped, not copied: the window shows from it until the next present.
    void Present(const PixelBuffer& view, std::span<const Rect> changed) override;

    // Where the form's client area shows in this window: as it is, or magnified in full screen.
    TViewScale Scale() const;
    // The client area as last presented.
    const QImage& View() const { return view_; }
    // Repaints where a change of the client area shows, so that only that goes to the display;
    // a full-screen border stays as it is.
    void RepaintView(std::span<const Rect> changed);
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
    // Shows the window in its mode and in front: centred on the screen the first time.
    void ShowWindow();
    // Asks the form for its whole view, about to be painted outside a present.
    void AskForView();

    // The child that shows the view; the window owns it.
    ViewWidget* viewWidget_ = nullptr;

    QSize client_;
    // The form's pixels, as presented last.
    QImage view_;
    WindowEvents& events_;
    // A present or an ask for the view is under way.
    bool presenting_ = false;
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
