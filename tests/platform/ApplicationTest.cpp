#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"
#include "platform/ProgramListener.h"
#include "tests/support/LoopWithNet.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

// The application on a loop of no toolkit: what it makes of the focus leaving and of the
// signals that ask it to end, whatever backend tells it of them.

namespace {

class PlainForm : public TForm
{
public:
    PlainForm() : TForm(100, 100, clBlack, "Plain") {}
};

class ApplicationOnItsLoop : public ::testing::Test
{
protected:
    ApplicationOnItsLoop() { application->CreateForm(form); }

    // Runs the application's loop, which first runs `start`; a net ends a loop that nothing
    // else ends. Whether the net did.
    bool Stuck(const std::function<void()>& start)
    {
        const auto armed = std::make_shared<bool>(true);
        bool stuck = false;
        // Neither is left for a later test's loop, should a signal end this one before it runs.
        TheBackend().RunLater([armed, start] {
            if (*armed) {
                start();
            }
        });
        TheBackend().RunLater(
            [armed, &stuck] {
                if (*armed) {
                    stuck = true;
                    Application->Terminate();
                }
            },
            30000);
        status = application->Run();
        *armed = false;
        return stuck;
    }

    // The backend says the program lost the focus.
    static void FocusLeaves() { ProgramListener::Instance().FocusLeft(); }
    // Long past the grace that a loss of the focus is given.
    static void EndLater()
    {
        TheBackend().RunLater([] { Application->Terminate(); }, 600);
    }

    int argc = 1;
    char name[9] = "zorvanta";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<TApplication> application = std::make_unique<TApplication>(argc, argv);
    PlainForm* form = nullptr;
    int status = -1;
};

bool HandledByDefault(int signal)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

} // namespace

TEST_F(ApplicationOnItsLoop, TheFocusLeavingForLongerThanTheGraceCountsOnceAndLetsGoOfTheKeys)
{
    int deactivations = 0;
    application->OnDeactivate = [&] { ++deactivations; };
    EXPECT_FALSE(Stuck([&] {
        // Its one window hides: nothing of the program has the focus.
        form->Hide();
        KeyboardState::Instance().Press(VK_LEFT);
        FocusLeaves();
        EXPECT_FALSE(IsKeyDown(VK_LEFT));
        FocusLeaves();
        EndLater();
    }));
    EXPECT_EQ(deactivations, 1);
}

TEST_F(ApplicationOnItsLoop, TheFocusComingBackWithinTheGraceIsNoLoss)
{
    int deactivations = 0;
    application->OnDeactivate = [&] { ++deactivations; };
    EXPECT_FALSE(Stuck([&] {
        form->Hide();
        FocusLeaves();
        // A window of the program shows, and has the focus.
        TheBackend().RunLater([&] { form->Show(); }, 50);
        EndLater();
    }));
    EXPECT_EQ(deactivations, 0);
}

TEST_F(ApplicationOnItsLoop, AFocusLossUnderABoxWaitsForTheBoxToClose)
{
    int deactivations = 0;
    int deactivationsWhileOpen = -1;
    application->OnDeactivate = [&] { ++deactivations; };
    EXPECT_FALSE(Stuck([&] {
        form->Hide();
        FocusLeaves();
        // Closed long after the grace.
        TheBackend().RunLater(
            [&] {
                deactivationsWhileOpen = deactivations;
                PressDialogKey(VK_RETURN);
            },
            500);
        MessageDlg("Пауза", mtInformation, mbOK);
        EndLater();
    }));
    EXPECT_EQ(deactivationsWhileOpen, 0);
    EXPECT_EQ(deactivations, 1);
}

TEST_F(ApplicationOnItsLoop, ASignalEndsTheLoopAndABoxOpenInItWithTheShellsStatus)
{
    TModalResult answer = mrNone;
    EXPECT_FALSE(Stuck([&] {
        TheBackend().RunLater([] { std::raise(SIGTERM); });
        answer = MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo);
    }));
    EXPECT_EQ(status, 143);
    EXPECT_NE(answer, mrYes);
    application.reset();
    EXPECT_TRUE(HandledByDefault(SIGTERM));
}

TEST_F(ApplicationOnItsLoop, ASignalBeforeTheLoopEndsRunBeforeAWindowShows)
{
    std::raise(SIGHUP);
    bool loopRan = false;
    EXPECT_FALSE(Stuck([&] { loopRan = true; }));
    EXPECT_EQ(status, 129);
    EXPECT_FALSE(loopRan);
    EXPECT_FALSE(form->Visible());
}
