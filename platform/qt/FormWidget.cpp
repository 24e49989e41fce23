#include "platform/qt/FormWidget.h"

#include "platform/DrawingShortcuts.h"
#include "platform/qt/KeyEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int WheelNotch = 120;

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) {
        shift |= ssShift;
    }
    if (modifiers & Qt::AltModifier) {
        shift |= ssAlt;
    }
    if (modifiers & Qt::ControlModifier) {
        shift |= ssCtrl;
    }
    if (buttons & Qt::LeftButton) {
        shift |= ssLeft;
    }
    if (buttons & Qt::RightButton) {
        shift |= ssRight;
    }
    if (buttons & Qt::MiddleButton) {
        shift |= ssMiddle;
    }
    return shift;
}

bool ButtonOf(Qt::MouseButton button, TMouseButton& result)
{
    switch (button) {
    case Qt::LeftButton:
        result = mbLeft;
        return true;
    case Qt::RightButton:
        result = mbRight;
        return true;
    case Qt::MiddleButton:
        result = mbMiddle;
        return true;
    default:
        return false;
    }
}

} // namespace

FormWidget::FormWidget(const QImage& view, WindowHandlers& handlers)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      view_(view), handlers_(handlers)
{
    setFixedSize(view.size());
    // Moves are reported without a button held too, since the cursor aims.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWidget::ShowWindow()
{
    if (!placed_) {
        // Centred on the screen the first time it appears.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        placed_ = true;
    }
    if (fullScreen_) {
        showFullScreen();
        // A desktop without a window manager ignores the full-screen request: cover the
        // screen the window is on all the same.
        if (const QScreen* on = screen()) {
            setGeometry(on->geometry());
        }
    } else {
        show();
    }
    raise();
    activateWindow();
    // A dialog still open blocks this window: it stays in front of it, with the keys, or the
    // window would look like one that answers nothing.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr && dialog != this) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void FormWidget::SetFullScreen(bool fullScreen)
{
    if (fullScreen_ == fullScreen) {
        return;
    }
    fullScreen_ = fullScreen;
    if (fullScreen) {
        windowedGeometry_ = geometry();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setFixedSize(view_.size());
        setGeometry(windowedGeometry_);
    }
    if (isVisible()) {
        ShowWindow();
    }
}

TViewScale FormWidget::Scale() const
{
    return TViewScale::Fit(view_.size(), size());
}

QPoint FormWidget::ClientPoint(QPoint widgetPoint) const
{
    const QPoint client = Scale().ToView(widgetPoint);
    if (!fullScreen_) {
        return client;
    }
    // The border around a full-screen view is no part of the client area: a point on it
    // counts as the nearest client pixel, so the crosshair stays in sight at the view's edge
    // and the aim goes where it shows.
    return QPoint(std::clamp(client.x(), 0, view_.width() - 1),
                  std::clamp(client.y(), 0, view_.height() - 1));
}

void FormWidget::RepaintView(const QRegion& changed)
{
    const QRegion view = DrawingShortcuts() ? changed : QRegion(view_.rect());
    const TViewScale scale = Scale();
    QRegion area;
    if (scale.Factor == 1 && scale.Origin.isNull()) {
        area = view;
    } else {
        for (const QRect& rect : view) {
            area += scale.ToArea(rect);
        }
    }
    // A frame shows at the tick that drew it: painted at once rather than posted for a later
    // turn of the message loop, which would wake the loop once more for every frame.
    repaint(area);
}

void FormWidget::paintEvent(QPaintEvent* event)
{
    // Only what changed: the rest of the window already shows the same pixels.
    QPainter painter(this);
    const TViewScale scale = Scale();
    const QRect view = scale.ToArea(view_.rect());
    for (const QRect& border : event->region().subtracted(view)) {
        painter.fillRect(border, Qt::black);
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : event->region()) {
        // The view's pixels under what is repainted.
        const QRect pixels = scale.ViewUnder(rect, view_.size());
        if (pixels.isEmpty()) {
            continue;
        }
        if (scale.Factor == 1) {
            painter.drawImage(scale.ToArea(pixels).topLeft(), view_, pixels);
            continue;
        }
        // In full screen each pixel becomes a square block, crisp, in a kept picture that is
        // then copied as it is.
        scale.Magnify(view_, pixels, magnified_);
        painter.drawImage(scale.ToArea(pixels).topLeft(), magnified_,
                          QRect(pixels.topLeft() * scale.Factor, pixels.size() * scale.Factor));
    }
    if (scale.Factor == 1) {
        magnified_ = QImage();
    }
}

void FormWidget::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) {
        return;
    }
    const QPoint at = ClientPoint(event->position().toPoint());
    handlers_.MouseDown(button, ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) {
        return;
    }
    const QPoint at = ClientPoint(event->position().toPoint());
    handlers_.MouseUp(button, ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void FormWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = ClientPoint(event->position().toPoint());
    handlers_.MouseMove(ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void FormWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // Horizontal scrolling and the start and end of a touchpad gesture carry no vertical turn.
    if (delta == 0) {
        return;
    }
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    const QPoint at = ClientPoint(event->position().toPoint());
    const TPoint mouse{at.x(), at.y()};
    if (!handlers_.MouseWheel(shift, delta, mouse)) {
        return;
    }
    // Small turns (high-resolution wheels, touchpads) add up to full notches.
    wheelAccumulator_ += delta;
    while (wheelAccumulator_ <= -WheelNotch) {
        wheelAccumulator_ += WheelNotch;
        handlers_.MouseWheelDown(shift, mouse);
    }
    while (wheelAccumulator_ >= WheelNotch) {
        wheelAccumulator_ -= WheelNotch;
    }
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    const int virtualKey = VirtualKeyOf(*event);
    if (virtualKey != 0 && !event->isAutoRepeat()) {
        handlers_.KeyDown(virtualKey, ShiftOf(event->modifiers(), QGuiApplication::mouseButtons()));
    }
    if (event->key() == Qt::Key_Escape) {
        handlers_.KeyPress(27);
    } else if (const QString text = event->text(); !text.isEmpty()) {
        handlers_.KeyPress(text.toUcs4().value(0));
    }
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    if (handlers_.Closing()) {
        event->accept();
    } else {
        event->ignore();
    }
}
