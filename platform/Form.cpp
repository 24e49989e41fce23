#include "platform/Form.h"

#include "platform/Backend.h"
#include "platform/Dialogs.h"
#include "platform/WindowPresenting.h"
#include "platform/drawing/PixelColor.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// Runs a handler; Abort ends it silently, and any other failure is reported in an error box
// instead of escaping into the message loop. Returns false when the handler was cut short.
// Whatever it drew shows once it has returned.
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

// A form whose window shows what its canvas changed, when asked.
class ShownView
{
public:
    virtual void Present() = 0;

protected:
    ~ShownView() = default;
};

// The forms that live, in the order they were made.
std::vector<ShownView*>& LiveForms()
{
    static std::vector<ShownView*> forms;
    return forms;
}

} // namespace

// The form's client area and the backend's window that shows it, whose events it passes on to
// the form's handlers.
struct TForm::Impl final : WindowEvents, ShownView
{
    Impl(TForm& owner, int clientWidth, int clientHeight, TColor color)
        : form(owner), view(clientWidth, clientHeight, ToPixel(color)), canvas(&view)
    {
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
    // A hidden window's frames are drawn by nobody until it shows.
    void Shown(bool shown) override
    {
        if (shown) {
            Present();
        }
    }
    void NeedsWholeView() override
    {
        const PixelBuffer& pixels = canvas.Buffer();
        const Rect whole = pixels.Whole();
        window->Present(pixels, {&whole, 1});
    }

    // What changed goes to the window; nothing while it is hidden.
    void Present() override
    {
        if (!window->Visible()) {
            return;
        }
        const std::vector<Rect> changed = canvas.TakeChanges();
        if (!changed.empty()) {
            window->Present(canvas.Buffer(), changed);
        }
    }

    TForm& form;
    // Before the canvas, which draws on it.
    PixelBuffer view;
    TCanvas canvas;
    std::unique_ptr<BackendWindow> window;
    std::string caption;
    int cursor = crDefault;
};

void PresentWindows()
{
    for (ShownView* form : LiveForms()) {
        form->Present();
    }
}

void Abort()
{
    throw EAbort{};
}

TForm::TForm(int clientWidth, int clientHeight, TColor color, const std::string& caption)
    : impl_(std::make_unique<Impl>(*this, clientWidth, clientHeight, color))
{
    impl_->caption = caption;
    impl_->window = TheBackend().OpenWindow(clientWidth, clientHeight, caption, *impl_);
    LiveForms().push_back(impl_.get());
}

TForm::~TForm()
{
    std::erase(LiveForms(), static_cast<ShownView*>(impl_.get()));
}

void TForm::Show()
{
    impl_->window->Show();
}

void TForm::Hide()
{
    impl_->window->Hide();
}

bool TForm::Visible() const
{
    return impl_->window->Visible();
}

void TForm::Close()
{
    impl_->window->Close();
}

bool TForm::FullScreen() const
{
    return impl_->window->FullScreen();
}

void TForm::SetFullScreen(bool fullScreen)
{
    impl_->window->SetFullScreen(fullScreen);
}

std::string TForm::Caption() const
{
    return impl_->caption;
}

void TForm::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    impl_->window->SetCaption(caption);
}

int TForm::Cursor() const
{
    return impl_->cursor;
}

void TForm::SetCursor(int cursor)
{
    impl_->cursor = cursor;
    impl_->window->SetCursorShown(cursor != crNone);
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
    return impl_->canvas;
}

BackendWindow& TForm::Window()
{
    return *impl_->window;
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
