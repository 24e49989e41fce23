#include "platform/Application.h"

#include <QApplication>

TApplication* Application = nullptr;

struct TApplication::Impl
{
    std::unique_ptr<QApplication> qt;
    std::vector<TFormPtr<TForm>> forms;
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>())
{
    // A test program makes its Qt application before any window; the game makes it here.
    if (QApplication::instance() == nullptr) {
        impl_->qt = std::make_unique<QApplication>(argc, argv);
    }
    // The program decides when it ends (closing a small window, the exit button), not Qt.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication()
{
    impl_->forms.clear();
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& title)
{
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QString::fromStdString(title));
}

void TApplication::Adopt(TForm* form)
{
    impl_->forms.emplace_back(form);
}

int TApplication::Run()
{
    if (!impl_->forms.empty()) {
        impl_->forms.front()->Show();
    }
    const int result = QApplication::exec();
    return result;
}

void TApplication::Terminate()
{
    // Not quit(): that first asks every shown window to close, so a window's close handler
    // could run, or refuse, on the way out.
    QApplication::exit(0);
}
