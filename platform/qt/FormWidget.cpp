#include "platform/qt/FormWidget.h"

#include "platform/DrawingShortcuts.h"
#include "platform/qt/KeyEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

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
    presenter_ = XcbPresenter::ForThisDisplay();
    if (presenter_) {
        // Exposed parts come as paint events to this widget, which shows them itself.
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
}

FormWidget::~FormWidget() = default;

QPaintEngine* FormWidget::paintEngine() const
{
    return presenter_ ? nullptr : QWidget::paintEngine();
}

bool FormWidget::Present(const QRegion& area)
{
    if (!presenter_) {
        return false;
    }
    if (presenter_->Show(static_cast<std::uint32_t>(winId()), size(), view_, Scale(), area)) {
        return true;
    }
    presenter_.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    setAttribute(Qt::WA_NoSystemBackground, false);
    update();
    return false;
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
    if (!isVisible() || !Present(area)) {
        repaint(area);
    }
}

QImage* FormWidget::WindowPixels()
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

void FormWidget::paintEvent(QPaintEvent* event)
{
    handlers_.BeforePaint();
    // Exposed parts of the window on the display; a grab is painted the toolkit's way.
    QPoint offset;
    if (redirected(&offset) == nullptr && Present(event->region())) {
        return;
    }
    // Only what changed: the rest of the window already shows the same pixels.
    const TViewScale scale = Scale();
    const QRegion border = event->region().subtracted(scale.ToArea(view_.rect()));
    if (!border.isEmpty()) {
        QPainter painter(this);
        for (const QRect& rect : border) {
            painter.fillRect(rect, Qt::black);
        }
    }
    // Copied straight into the window's own pixels where they can take them: a painter would
    // cost more than the copy for every small rectangle, and hands large ones to threads.
    QImage* const window = WindowPixels();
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

void FormWidget::showEvent(QShowEvent* /*event*/)
{
    handlers_.Shown(true);
}

void FormWidget::hideEvent(QHideEvent* /*event*/)
{
    handlers_.Shown(false);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    if (handlers_.Closing()) {
        event->accept();
    } else {
        event->ignore();
    }
}
