#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class PlainForm : public TForm
{
public:
    PlainForm() : TForm(100, 100, clBlack, "Plain") {}
};

struct SignalCase
{
    int signal;
    int status;
};
const SignalCase kSignals[] = {{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}};

// Runs the message loop of an application with one window, doing `action` from inside the
// loop. A safety net ends a loop that a signal failed to end, so the test fails, not hangs.
struct LoopRun
{
    int status = 0;
    bool stuck = false;
};
LoopRun RunLoop(TApplication& application, const std::function<void()>& action)
{
    LoopRun run;
    QTimer::singleShot(0, action);
    QTimer net;
    net.setSingleShot(true);
    QObject::connect(&net, &QTimer::timeout, [&] {
        run.stuck = true;
        QCoreApplication::exit(1);
    });
    net.start(10000);
    run.status = application.Run();
    return run;
}

bool HandledByDefault(int signal)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

} // namespace

TEST(TerminationSignals, EndTheLoopWithTheShellsStatusAndGiveTheSignalBackAfterwards)
{
    for (const SignalCase& c : kSignals) {
        {
            int argc = 1;
            char name[] = "zorvanta";
            char* argv[] = {name, nullptr};
            TApplication application(argc, argv);
            PlainForm* form = nullptr;
            application.CreateForm(form);
            EXPECT_FALSE(HandledByDefault(c.signal));

            const LoopRun run = RunLoop(application, [&] { std::raise(c.signal); });
            EXPECT_FALSE(run.stuck) << c.signal;
            EXPECT_EQ(run.status, c.status);
        }
        EXPECT_TRUE(HandledByDefault(c.signal)) << c.signal;
    }
}

TEST(TerminationSignals, EndAModalDialogAndTheLoopBehindIt)
{
    for (const SignalCase& c : kSignals) {
        int argc = 1;
        char name[] = "zorvanta";
        char* argv[] = {name, nullptr};
        TApplication application(argc, argv);
        PlainForm* form = nullptr;
        application.CreateForm(form);

        // The signal comes once the question is on screen, with no answer given.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != nullptr) {
                poll.stop();
                std::raise(c.signal);
            }
        });
        bool returned = false;
        TModalResult answer = mrNone;
        const LoopRun run = RunLoop(application, [&] {
            poll.start(5);
            answer = MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo);
            returned = true;
        });
        EXPECT_FALSE(run.stuck) << c.signal;
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(returned);
        EXPECT_NE(answer, mrYes);
    }
}

TEST(TerminationSignals, ASignalDuringStartUpMakesRunReturnAtOnce)
{
    int argc = 1;
    char name[] = "zorvanta";
    char* argv[] = {name, nullptr};
    TApplication application(argc, argv);
    PlainForm* form = nullptr;
    application.CreateForm(form);
    std::raise(SIGTERM);
    // A safety net only: a box or a loop that the signal failed to end must fail the test.
    QTimer net;
    net.setSingleShot(true);
    QObject::connect(&net, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
        QCoreApplication::exit(1);
    });
    net.start(10000);
    // An error box of the start-up runs a loop, in which the signal is taken.
    ShowError("Cannot load picture");

    bool loopRan = false;
    const LoopRun run = RunLoop(application, [&] { loopRan = true; });
    EXPECT_EQ(run.status, 143);
    EXPECT_FALSE(loopRan);
    EXPECT_FALSE(form->Visible());
}

// With no box open, nothing runs a loop until Run: the signal is taken there, before the main
// window is shown. From the first signal on, the next of any of them ends the program at once.
TEST(TerminationSignals, ASignalBeforeTheLoopEndsRunBeforeAWindowShowsAndLeavesTheRestToDefault)
{
    for (const SignalCase& c : kSignals) {
        int argc = 1;
        char name[] = "zorvanta";
        char* argv[] = {name, nullptr};
        TApplication application(argc, argv);
        PlainForm* form = nullptr;
        application.CreateForm(form);
        std::raise(c.signal);
        for (const SignalCase& other : kSignals) {
            EXPECT_TRUE(HandledByDefault(other.signal)) << c.signal << " then " << other.signal;
        }

        bool loopRan = false;
        const LoopRun run = RunLoop(application, [&] { loopRan = true; });
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(loopRan) << c.signal;
        EXPECT_FALSE(form->Visible()) << c.signal;
    }
}
