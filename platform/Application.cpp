#include "platform/Application.h"

#include "platform/Backend.h"
#include "platform/Dialogs.h"
#include "platform/ProgramListener.h"

#include <chrono>

TApplication* Application = nullptr;

namespace {

// How long the program may have no active window before that counts as losing the focus: a
// player takes far longer to turn to another program.
constexpr std::chrono::milliseconds kFocusLossGrace{250};

} // namespace

struct TApplication::Impl
{
    // The backend, where the application opened it; else the one a test program put in use.
    std::unique_ptr<Backend> opened;
    std::vector<TFormPtr<TForm>> forms;
    // The signal that ended the program, 0 while none did.
    int endingSignal = 0;
    std::vector<std::shared_ptr<void>> parts;
    // A loss of the focus waits to be looked at (see LostFocus).
    bool focusLossWaiting = false;
    // Lives as long as the application, for what the loop runs later to see it is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>())
{
    // A test program opens its backend before any window; the game opens it here.
    if (BackendInUse() == nullptr) {
        impl_->opened = OpenBackend(argc, argv);
        UseBackend(impl_->opened.get());
    }
    ProgramListener::Instance().WhenFocusLeaves = [this] { LostFocus(); };
    ProgramListener::Instance().WhenEndingAsked = [this](int signal) { EndBySignal(signal); };
    TheBackend().CatchEndingSignals(true);
    Application = this;
}

TApplication::~TApplication()
{
    impl_->parts.clear();
    impl_->forms.clear();
    TheBackend().CatchEndingSignals(false);
    ProgramListener::Instance().WhenFocusLeaves = nullptr;
    ProgramListener::Instance().WhenEndingAsked = nullptr;
    if (impl_->opened) {
        UseBackend(nullptr);
        impl_->opened.reset();
    }
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& title)
{
    TheBackend().SetTitle(title);
}

void TApplication::SetDesktopFileName(const std::string& name)
{
    TheBackend().SetDesktopFileName(name);
}

void TApplication::SetIcon(const std::string& builtInFolder)
{
    TheBackend().SetIcon(builtInFolder);
}

void TApplication::Adopt(TForm* form)
{
    impl_->forms.emplace_back(form);
}

void TApplication::KeepPart(std::shared_ptr<void> part)
{
    impl_->parts.push_back(std::move(part));
}

int TApplication::Run()
{
    // A signal that came while the windows were made, with no loop running to see it, ends the
    // program here, before any window shows.
    TheBackend().TakeEndingSignal();
    if (impl_->endingSignal == 0) {
        if (!impl_->forms.empty()) {
            impl_->forms.front()->Show();
        }
        const int result = TheBackend().RunLoop();
        if (impl_->endingSignal == 0) {
            return result;
        }
    }
    return 128 + impl_->endingSignal;
}

int TApplication::EndStart(int status)
{
    TheBackend().TakeEndingSignal();
    return impl_->endingSignal == 0 ? status : 128 + impl_->endingSignal;
}

void TApplication::Terminate()
{
    // Ends the loop as it is, so no window's close handler runs, or refuses, on the way out.
    TheBackend().EndLoop(0);
}

void TApplication::LostFocus()
{
    if (impl_->focusLossWaiting) {
        return;
    }
    impl_->focusLossWaiting = true;
    // The focus passing from one of the program's windows to another can leave none of them
    // active for a moment, longer on Wayland, where the compositor gives the window just shown
    // the focus a few round trips later: the loss counts only if it outlasts a grace. While a
    // dialog is open the loss waits for it to close, and counts only if the focus has not come
    // back by then: what runs under a dialog goes on as it would.
    const std::weak_ptr<bool> alive = impl_->alive;
    TheBackend().RunLater(
        [this, alive] {
            if (alive.expired()) {
                return;
            }
            RunWhenNoDialogOpen([this, alive] {
                if (alive.expired()) {
                    return;
                }
                impl_->focusLossWaiting = false;
                if (!ApplicationActive() && OnDeactivate) {
                    OnDeactivate();
                }
            });
        },
        static_cast<int>(kFocusLossGrace.count()));
}

void TApplication::EndBySignal(int signal)
{
    if (impl_->endingSignal != 0) {
        return;
    }
    impl_->endingSignal = signal;
    // Ends every running loop, a modal dialog's too; a dialog that the start-up opens after
    // this returns at once, and Run sees the signal before it starts the loop.
    TheBackend().EndLoop(128 + signal);
}

bool ApplicationActive()
{
    const Backend* const backend = BackendInUse();
    return backend != nullptr && backend->Active();
}
