#include "platform/qt/FormWidget.h"

#include "platform/qt/KeyEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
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

FormWidget::FormWidget(int clientWidth, int clientHeight, const std::string& caption,
                       WindowEvents& events)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      client_(clientWidth, clientHeight), events_(events), underlay_(view_, this)
{
    setFixedSize(client_);
    setWindowTitle(QString::fromStdString(caption));
    // Moves are reported without a button held too, since the cursor aims.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The view covers the window; it paints nothing of its own.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    viewWidget_ = new ViewWidget(*this, view_, [this] { AskForView(); });
}

FormWidget::~FormWidget() = default;

void FormWidget::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void FormWidget::SetCursorShown(bool shown)
{
    setCursor(shown ? Qt::ArrowCursor : Qt::BlankCursor);
}

void FormWidget::Present(const PixelBuffer& view, std::span<const Rect> changed)
{
    const auto* const pixels = reinterpret_cast<const uchar*>(view.Data());
    if (view_.constBits() != pixels || view_.width() != view.Width() ||
        view_.height() != view.Height()) {
        view_ = QImage(pixels, view.Width(), view.Height(),
                       static_cast<qsizetype>(view.Stride()) * qsizetype{sizeof(Pixel)},
                       QImage::Format_RGB32);
    }
    // Asked for while painting, the view is painted where the paint goes.
    if (presenting_) {
        return;
    }
    presenting_ = true;
    RepaintView(changed);
    presenting_ = false;
}

void FormWidget::AskForView()
{
    if (presenting_) {
        return;
    }
    presenting_ = true;
    events_.NeedsWholeView();
    presenting_ = false;
}

void FormWidget::HoldControl(QWidget& control)
{
    if (Presented()) {
        // Over a presented view a control needs a window of its own to show at all.
        control.setAttribute(Qt::WA_NativeWindow);
        control.installEventFilter(&underlay_);
        controls_.push_back(&control);
    }
}

bool FormWidget::Presented() const
{
    return viewWidget_->Presented();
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
        setFixedSize(client_);
        setGeometry(windowedGeometry_);
    }
    if (isVisible()) {
        ShowWindow();
    }
}

TViewScale FormWidget::Scale() const
{
    return TViewScale::Fit(client_, size());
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
    return QPoint(std::clamp(client.x(), 0, client_.width() - 1),
                  std::clamp(client.y(), 0, client_.height() - 1));
}

void FormWidget::RepaintView(std::span<const Rect> changed)
{
    const TViewScale scale = Scale();
    std::vector<QRect> area;
    area.reserve(changed.size());
    for (const Rect& rect : changed) {
        area.push_back(scale.ToArea(QRect(rect.left, rect.top, rect.Width(), rect.Height())));
    }
    viewWidget_->Repaint(area);
    // The controls' translucent edges show the view under them: where that changed, they are
    // painted again.
    if (Presented() && !controls_.empty()) {
        const QRegion changedArea = RegionOf(area);
        for (QWidget* control : controls_) {
            const QRegion under = changedArea.intersected(control->geometry());
            if (!under.isEmpty()) {
                control->repaint(under.translated(-control->pos()));
            }
        }
    }
}

void FormWidget::resizeEvent(QResizeEvent* /*event*/)
{
    viewWidget_->setGeometry(rect());
}

void FormWidget::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) {
        return;
    }
    const QPoint at = ClientPoint(event->position().toPoint());
    events_.MouseDown(button, ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) {
        return;
    }
    const QPoint at = ClientPoint(event->position().toPoint());
    events_.MouseUp(button, ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void FormWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = ClientPoint(event->position().toPoint());
    events_.MouseMove(ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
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
    if (!events_.MouseWheel(shift, delta, mouse)) {
        return;
    }
    // Small turns (high-resolution wheels, touchpads) add up to full notches.
    wheelAccumulator_ += delta;
    while (wheelAccumulator_ <= -WheelNotch) {
        wheelAccumulator_ += WheelNotch;
        events_.MouseWheelDown(shift, mouse);
    }
    while (wheelAccumulator_ >= WheelNotch) {
        wheelAccumulator_ -= WheelNotch;
    }
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    const int virtualKey = VirtualKeyOf(*event);
    if (virtualKey != 0 && !event->isAutoRepeat()) {
        events_.KeyDown(virtualKey, ShiftOf(event->modifiers(), QGuiApplication::mouseButtons()));
    }
    if (event->key() == Qt::Key_Escape) {
        events_.KeyPress(27);
    } else if (const QString text = event->text(); !text.isEmpty()) {
        events_.KeyPress(text.toUcs4().value(0));
    }
}

void FormWidget::showEvent(QShowEvent* /*event*/)
{
    events_.Shown(true);
}

void FormWidget::hideEvent(QHideEvent* /*event*/)
{
    events_.Shown(false);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    if (events_.Closing()) {
        event->accept();
    } else {
        event->ignore();
    }
}
