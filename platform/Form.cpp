#include "platform/Form.h"

#include "platform/Dialogs.h"
#include "platform/WindowPresenting.h"
#include "platform/drawing/PixelColor.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/KeyboardTracker.h"

#include <QColor>
#include <QImage>
#include <QRegion>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// Runs a handler; Abort ends it silently, and any other failure is reported in an error box
// instead of escaping into the message loop. Returns false when the handler was cut short.
template <typename Handler>
bool RunHandler(Handler&& handler)
{
    bool ran = false;
    try {
        handler();
        ran = true;
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
    PresentWindows();
    return ran;
}

} // namespace

// The form's client area and the widget that shows it, whose events it passes on to the form's
// handlers.
struct TForm::Impl final : WindowHandlers
{
    Impl(TForm& owner, int clientWidth, int clientHeight, TColor color)
        : form(owner), view(clientWidth, clientHeight, ToPixel(color)),
          shown(reinterpret_cast<const uchar*>(view.Data()), view.Width(), view.Height(),
                static_cast<qsizetype>(view.Stride()) * static_cast<qsizetype>(sizeof(Pixel)),
                QImage::Format_RGB32)
    {
        LiveForms().push_back(this);
    }
    ~Impl() { std::erase(LiveForms(), this); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    static std::vector<Impl*>& LiveForms()
    {
        static std::vector<Impl*> forms;
        return forms;
    }

    // What changed goes to the display; nothing while the window is hidden.
    void Present()
    {
        if (!widget || !widget->isVisible()) {
            return;
        }
        QRegion changed;
        for (const Rect& rect : canvas->TakeChanges()) {
            changed += QRect(rect.left, rect.top, rect.Width(), rect.Height());
        }
        if (!changed.isEmpty()) {
            widget->RepaintView(changed);
        }
    }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        RunHandler([&] { form.FormMouseDown(button, shift, x, y); });
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override
    {
        RunHandler([&] { form.FormMouseUp(button, shift, x, y); });
    }
    void MouseMove(TShiftState shift, int x, int y) override
    {
        RunHandler([&] { form.FormMouseMove(shift, x, y); });
    }
    bool MouseWheel(TShiftState shift, int delta, TPoint at) override
    {
        bool handled = false;
        return RunHandler([&] { form.FormMouseWheel(shift, delta, at, handled); }) && !handled;
    }
    void MouseWheelDown(TShiftState shift, TPoint at) override
    {
        bool handled = false;
        RunHandler([&] { form.FormMouseWheelDown(shift, at, handled); });
    }
    void KeyDown(int virtualKey, TShiftState shift) override
    {
        RunHandler([&] { form.FormKeyDown(virtualKey, shift); });
    }
    void KeyPress(char32_t key) override
    {
        RunHandler([&] { form.FormKeyPress(key); });
    }
    bool Closing() override
    {
        bool canClose = true;
        if (!RunHandler([&] { form.FormCloseQuery(canClose); }) || !canClose) {
            return false;
        }
        RunHandler([&] { form.FormClose(); });
        return true;
    }
    void Shown(bool shown) override
    {
        if (shown) {
            Present();
        }
    }
    void BeforePaint() override { canvas->Buffer(); }

    TForm& form;
    // Before the canvas, which reads it as it goes.
    PixelBuffer view;
    // The view as the widget shows it, over the same pixels.
    QImage shown;
    std::unique_ptr<TCanvas> canvas;
    std::unique_ptr<FormWidget> widget;
    int cursor = crDefault;
};

void Abort()
{
    throw EAbort{};
}

TForm::TForm(int clientWidth, int clientHeight, TColor color, const std::string& caption)
    : impl_(std::make_unique<Impl>(*this, clientWidth, clientHeight, color))
{
    FollowTheKeyboard();
    impl_->canvas = std::make_unique<TCanvas>(&impl_->view);
    impl_->widget = std::make_unique<FormWidget>(impl_->shown, *impl_);
    impl_->widget->setWindowTitle(QString::fromStdString(caption));
}

void PresentWindows()
{
    for (TForm::Impl* form : TForm::Impl::LiveForms()) {
        form->Present();
    }
}

TForm::~TForm() = default;

void TForm::Show()
{
    impl_->widget->ShowWindow();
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

bool TForm::FullScreen() const
{
    return impl_->widget->FullScreen();
}

void TForm::SetFullScreen(bool fullScreen)
{
    impl_->widget->SetFullScreen(fullScreen);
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
    return impl_->view.Width();
}

int TForm::ClientHeight() const
{
    return impl_->view.Height();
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
