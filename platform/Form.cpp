#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/DrawingShortcuts.h"
#include "platform/FormWidget.h"
#include "platform/KeyEvents.h"
#include "platform/KeyboardState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

struct TForm::Impl
{
    QImage surface;
    std::unique_ptr<TCanvas> canvas;
    std::unique_ptr<FormWidget> widget;
    int cursor = crDefault;
    bool placed = false;
    bool fullScreen = false;
    // Where the window stood before it went full screen, to stand there again after.
    QRect windowedGeometry;
};

namespace {

// Runs a handler; Abort ends it silently, and any other failure is reported in an error box
// instead of escaping into the message loop. Returns false when the handler was cut short.
template <typename Handler>
bool RunHandler(Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& error) {
        ShowError(error.what());
        return false;
    }
}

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

constexpr int WheelNotch = 120;

} // namespace

void Abort()
{
    throw EAbort{};
}

TForm::TForm(int clientWidth, int clientHeight, TColor color, const std::string& caption)
    : impl_(std::make_unique<Impl>())
{
    KeyboardState::Track();
    impl_->surface = QImage(clientWidth, clientHeight, QImage::Format_RGB32);
    impl_->surface.fill(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
    impl_->canvas = std::make_unique<TCanvas>(&impl_->surface);
    impl_->widget = std::make_unique<FormWidget>(*this);
    impl_->widget->setFixedSize(clientWidth, clientHeight);
    impl_->widget->setWindowTitle(QString::fromStdString(caption));
    impl_->canvas->SetOnChange([widget = impl_->widget.get()](const TRect& changed) {
        widget->RepaintView(QRect(changed.Left, changed.Top, changed.Right - changed.Left,
                                  changed.Bottom - changed.Top));
    });
}

TForm::~TForm() = default;

void TForm::Show()
{
    QWidget& widget = *impl_->widget;
    if (!impl_->placed) {
        // Centred on the screen the first time it appears.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            widget.move(area.center() - QPoint(widget.width() / 2, widget.height() / 2));
        }
        impl_->placed = true;
    }
    if (impl_->fullScreen) {
        widget.showFullScreen();
        // A desktop without a window manager ignores the full-screen request: cover the
        // screen the window is on all the same.
        if (const QScreen* screen = widget.screen()) {
            widget.setGeometry(screen->geometry());
        }
    } else {
        widget.show();
    }
    widget.raise();
    widget.activateWindow();
    // A dialog still open blocks this window: it stays in front of it, with the keys, or the
    // window would look like one that answers nothing.
    if (QWidget* dialog = QApplication::activeModalWidget();
        dialog != nullptr && dialog != &widget) {
        dialog->raise();
        dialog->activateWindow();
    }
}

bool TForm::FullScreen() const
{
    return impl_->fullScreen;
}

void TForm::SetFullScreen(bool fullScreen)
{
    if (impl_->fullScreen == fullScreen) {
        return;
    }
    impl_->fullScreen = fullScreen;
    QWidget& widget = *impl_->widget;
    if (fullScreen) {
        impl_->windowedGeometry = widget.geometry();
        widget.setMinimumSize(0, 0);
        widget.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        widget.setWindowState(widget.windowState() & ~Qt::WindowFullScreen);
        widget.setFixedSize(ClientWidth(), ClientHeight());
        widget.setGeometry(impl_->windowedGeometry);
    }
    if (widget.isVisible()) {
        Show();
    }
}

void TForm::Hide()
{
    impl_->widget->hide();
}
bool TForm::Visible() const
{
    return impl_->widget->isVisible();
}
void TForm::Close()
{
    impl_->widget->close();
}

std::string TForm::Caption() const
{
    return impl_->widget->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption)
{
    impl_->widget->setWindowTitle(QString::fromStdString(caption));
}

int TForm::Cursor() const
{
    return impl_->cursor;
}

void TForm::SetCursor(int cursor)
{
    impl_->cursor = cursor;
    impl_->widget->setCursor(cursor == crNone ? Qt::BlankCursor : Qt::ArrowCursor);
}

int TForm::ClientWidth() const
{
    return impl_->surface.width();
}
int TForm::ClientHeight() const
{
    return impl_->surface.height();
}
TCanvas& TForm::Canvas()
{
    return *impl_->canvas;
}
FormWidget& TForm::Widget()
{
    return *impl_->widget;
}

void TForm::DoCreate()
{
    RunHandler([this] { FormCreate(); });
}

void TForm::DoDestroy()
{
    RunHandler([this] { FormDestroy(); });
}

void TFormDeleter::operator()(TForm* form) const
{
    form->DoDestroy();
    delete form;
}

FormWidget::FormWidget(TForm& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      form_(form)
{
    // Moves are reported without a button held too, since the cursor aims.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TViewScale FormWidget::Scale() const
{
    return TViewScale::Fit(form_.impl_->surface.size(), size());
}

QPoint FormWidget::ClientPoint(QPoint widgetPoint) const
{
    const QPoint client = Scale().ToView(widgetPoint);
    if (!form_.impl_->fullScreen) {
        return client;
    }
    // The border around a full-screen view is no part of the client area: a point on it
    // counts as the nearest client pixel, so the crosshair stays in sight at the view's edge
    // and the aim goes where it shows.
    return QPoint(std::clamp(client.x(), 0, form_.ClientWidth() - 1),
                  std::clamp(client.y(), 0, form_.ClientHeight() - 1));
}

void FormWidget::RepaintView(const QRect& changed)
{
    // A frame shows at the tick that drew it: painted at once rather than posted for a later
    // turn of the message loop, which would wake the loop once more for every frame.
    const QRect view = DrawingShortcuts() ? changed : form_.impl_->surface.rect();
    repaint(Scale().ToArea(view));
}

void FormWidget::paintEvent(QPaintEvent* event)
{
    // Only what changed: the rest of the window already shows the same pixels.
    QPainter painter(this);
    const QImage& surface = form_.impl_->surface;
    const TViewScale scale = Scale();
    const QRect view = scale.ToArea(surface.rect());
    for (const QRect& border : QRegion(event->rect()).subtracted(view)) {
        painter.fillRect(border, Qt::black);
    }
    // The view's pixels under what is repainted.
    const QRect pixels = scale.ViewUnder(event->rect(), surface.size());
    if (pixels.isEmpty()) {
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (scale.Factor == 1) {
        magnified_ = QImage();
        painter.drawImage(scale.ToArea(pixels).topLeft(), surface, pixels);
        return;
    }
    // In full screen each pixel becomes a square block, crisp, in a kept picture that is then
    // copied as it is.
    scale.Magnify(surface, pixels, magnified_);
    painter.drawImage(scale.ToArea(pixels).topLeft(), magnified_,
                      QRect(pixels.topLeft() * scale.Factor, pixels.size() * scale.Factor));
}

void FormWidget::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) {
        return;
    }
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    const QPoint at = ClientPoint(event->position().toPoint());
    RunHandler([&] { form_.FormMouseDown(button, shift, at.x(), at.y()); });
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) {
        return;
    }
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    const QPoint at = ClientPoint(event->position().toPoint());
    RunHandler([&] { form_.FormMouseUp(button, shift, at.x(), at.y()); });
}

void FormWidget::mouseMoveEvent(QMouseEvent* event)
{
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    const QPoint at = ClientPoint(event->position().toPoint());
    RunHandler([&] { form_.FormMouseMove(shift, at.x(), at.y()); });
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
    bool handled = false;
    if (!RunHandler([&] { form_.FormMouseWheel(shift, delta, mouse, handled); }) || handled) {
        return;
    }
    // Small turns (high-resolution wheels, touchpads) add up to full notches.
    wheelAccumulator_ += delta;
    while (wheelAccumulator_ <= -WheelNotch) {
        wheelAccumulator_ += WheelNotch;
        bool downHandled = false;
        RunHandler([&] { form_.FormMouseWheelDown(shift, mouse, downHandled); });
    }
    while (wheelAccumulator_ >= WheelNotch) {
        wheelAccumulator_ -= WheelNotch;
    }
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    int virtualKey = VirtualKeyOf(*event);
    if (virtualKey != 0 && !event->isAutoRepeat()) {
        const TShiftState shift = ShiftOf(event->modifiers(), QGuiApplication::mouseButtons());
        RunHandler([&] { form_.FormKeyDown(virtualKey, shift); });
    }
    const QString text = event->text();
    char32_t key = 0;
    if (event->key() == Qt::Key_Escape) {
        key = 27;
    } else if (!text.isEmpty()) {
        key = text.toUcs4().value(0);
    } else {
        return;
    }
    RunHandler([&] { form_.FormKeyPress(key); });
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (!RunHandler([&] { form_.FormCloseQuery(canClose); }) || !canClose) {
        event->ignore();
        return;
    }
    RunHandler([&] { form_.FormClose(); });
    event->accept();
}
