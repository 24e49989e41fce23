#pragma once

#include "game/GameWindow.h"
#include "platform/Application.h"
#include "platform/KeyboardState.h"
#include "platform/qt/QtReach.h"
#include "screens/HelpWindow.h"
#include "screens/MenuWindow.h"
#include "screens/OptionsWindow.h"
#include "screens/ProgramWindows.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TempDir.h"

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>

// The whole program as its entry starts it: the four windows created in order and linked, the
// menu shown as the message loop shows it first, and its dialogs shown to the person at the
// screen. Nothing is processed unless a test runs the loop, so the windows' timers fire only
// when a test lets them.
class ProgramWindows
{
public:
    ProgramWindows() : application_(std::make_unique<TApplication>(argc_, argv_))
    {
        KeyboardState::Instance().ReleaseAll();
        application_->SetTitle("Zorvanta");
        CreateProgramWindows(*application_);
        Form2->Show();
    }

    ~ProgramWindows()
    {
        application_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
        Form4 = nullptr;
        KeyboardState::Instance().ReleaseAll();
    }

    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Runs the message loop, does the action from inside it, and tells whether the program
    // then ended its loop of its own accord within the deadline.
    bool EndsAfter(const std::function<void()>& action, int deadlineMilliseconds = 30000)
    {
        QTimer act;
        act.setSingleShot(true);
        QObject::connect(&act, &QTimer::timeout, action);
        act.start(0);
        // A safety net only: a program that never ends must fail the test, not hang it.
        bool stuck = false;
        QTimer net;
        net.setSingleShot(true);
        QObject::connect(&net, &QTimer::timeout, [&] {
            stuck = true;
            QCoreApplication::exit(1);
        });
        net.start(deadlineMilliseconds);
        const int code = application_->Run();
        return code == 0 && !stuck;
    }

private:
    static inline int argc_ = 1;
    static inline char program_[] = "zorvanta";
    static inline char* argv_[] = {program_, nullptr};
    std::unique_ptr<TApplication> application_;
};

// The whole program with a script answering its dialogs instead of a person.
class RunningProgram
{
public:
    explicit RunningProgram(std::vector<TDialogAnswer> answers = {}) : Dialogs(std::move(answers))
    {
    }

    bool EndsAfter(const std::function<void()>& action) { return windows_.EndsAfter(action); }

    // Made before the windows, so it answers what their creation asks too.
    DialogScript Dialogs;

private:
    ProgramWindows windows_;
};

// A press and release of a mouse button at a point of a window's client area.
inline void Click(TForm& form, int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(&QtWidgetOf(form), button, Qt::NoModifier, QPoint(x, y));
}

inline void Key(QWidget& widget, QEvent::Type type, int qtKey, const QString& text)
{
    QKeyEvent event(type, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&widget, &event);
}

// Escape pressed and let go in the game window.
inline void PressEscape(TForm& form)
{
    Key(QtWidgetOf(form), QEvent::KeyPress, Qt::Key_Escape, QStringLiteral("\x1b"));
    Key(QtWidgetOf(form), QEvent::KeyRelease, Qt::Key_Escape, QStringLiteral("\x1b"));
}

// One notch of the mouse wheel: positive turns up, negative down.
inline void TurnWheel(QWidget& widget, int delta)
{
    QWheelEvent event(QPointF(10, 10), widget.mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

// What a window shows: its client area with the child controls over it.
inline QImage Shown(TForm& form)
{
    return QtWidgetOf(form).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The windows shown, in the order game, menu, options, help.
inline std::vector<bool> ShownWindows()
{
    return {Form1->Visible(), Form2->Visible(), Form3->Visible(), Form4->Visible()};
}
inline const std::vector<bool> OnlyGame{true, false, false, false};
inline const std::vector<bool> OnlyMenu{false, true, false, false};
inline const std::vector<bool> OnlyOptions{false, false, true, false};
inline const std::vector<bool> OnlyHelp{false, false, false, true};

// A copy of the program's data folder in a temporary folder, less the files named (with
// native separators, relative to the data folder's parent).
inline void CopyDataWithout(const TempDir& folder, std::initializer_list<const char*> missing)
{
    std::filesystem::copy("data", folder.Path() / "data", std::filesystem::copy_options::recursive);
    for (const char* file : missing) {
        std::filesystem::remove(folder.Path() / file);
    }
}
