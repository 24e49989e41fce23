/*
 * Drives the program's message boxes, code prompt and questions with real input, and checks the
 * answers they give and which window ends up in front with the focus. Each test queues named
 * steps, a condition to wait for and mostly an action to take once it holds. Where the test itself
 * opens a modal dialog, the steps are started first and run while that call blocks; elsewhere the
 * queue runs to its end, or until the program ends.
 */
#include "tests/display/DisplayFixture.h"
#include "tests/support/WaysOfClosingABox.h"

#include <QInputDialog>
#include <QPointer>
#include <QPushButton>

namespace {

// Closes the dialog as a person would, with real keys, a real click or the window manager's
// close request.
void Close(XInput& input, QDialog& dialog, TClosingWay how, const char* button)
{
    switch (how) {
    case TClosingWay::Button: {
        // The label has to be the button's exact text as Qt holds it, ampersand included, since a
        // label that matches nothing gives null here.
        QPushButton* pressed = ButtonLabelled(dialog, button);
        // The click is made in screen coordinates, while rect() is in the button's own.
        const QPoint at = pressed->mapToGlobal(pressed->rect().center());
        input.Click(at.x(), at.y());
        break;
    }
    case TClosingWay::Enter:
        input.Key("Return");
        break;
    case TClosingWay::Esc:
        input.Key("Escape");
        break;
    case TClosingWay::CloseButton:
        input.PressCloseButton(dialog.winId());
        break;
    }
}

} // namespace

TEST_F(OnDisplay, EveryWayOfClosingEachBoxGivesItsAnswer)
{
    for (const TBoxClosing& c : kMessageBoxClosings) {
        TestSteps steps;
        steps.Then(
            std::string("the box with the focus for ") + c.way,
            [] { return ActiveDialog() != nullptr; },
            [&] { Close(input, *ActiveDialog(), c.how, c.button); });
        // Started before the box opens, because MessageDlg returns only once the box is closed,
        // and it is these steps that close it.
        steps.Start();
        EXPECT_EQ(MessageDlg("Текст", c.buttons == mbOK ? mtWarning : mtConfirmation, c.buttons),
                  c.result)
            << c.way;
        // The right result is not enough: this shows that the box was closed by the step above and
        // not in some other way.
        EXPECT_TRUE(steps.Done()) << steps.Failure();
    }
}

TEST_F(OnDisplay, TheCodePromptTakesTypedTextOnlyOnOk)
{
    for (const TPromptClosing& c : kPromptClosings) {
        // Set anew for each case, because InputQuery both shows this text and writes the accepted
        // one back into it.
        std::string text = "Введите код";
        TestSteps steps;
        steps
            .Then(
                std::string("the prompt with the focus for ") + c.way,
                [] { return ActiveDialog() != nullptr; },
                // The prompt's text is selected: typing replaces it.
                [this] { input.Type("load max"); })
            .Then(
                "the code typed",
                [] {
                    // The keys arrive one by one through the server, so the prompt is closed only
                    // when the whole text is in; closing it sooner could accept just a part, such
                    // as "load". The cast gives null while no input dialog has the focus.
                    auto* prompt = qobject_cast<QInputDialog*>(ActiveDialog());
                    return prompt != nullptr && prompt->textValue() == "load max";
                },
                [&] { Close(input, *ActiveDialog(), c.how, c.button); });
        steps.Start();
        EXPECT_EQ(InputQuery("Введите код", "", text), c.accepted) << c.way;
        EXPECT_TRUE(steps.Done()) << steps.Failure();
        // A refused prompt must leave the caller's text alone: "load max" was typed in every case,
        // but it comes back only with OK.
        EXPECT_EQ(text, c.accepted ? "load max" : "Введите код") << c.way;
    }
}

TEST_F(OnDisplay, TheGameWindowsCloseButtonAsksAndTheQuestionsCloseButtonKeepsTheGame)
{
    TestSteps steps;
    StartGame(steps);
    // StartGame has only queued its steps, the last of which waits for the focused, ticking game.
    // The condition here can therefore be plain true: the step just adds an action.
    steps
        .Then(
            "the game", [] { return true; },
            [this] { input.PressCloseButton(QtWidgetOf(*Form1).winId()); })
        .Then(
            "the question", [] { return ActiveBox(ReturnQuestion) != nullptr; },
            [this] { input.PressCloseButton(ActiveBox(ReturnQuestion)->winId()); })
        // The focus comes back to the game, so its keys work again.
        .Then(
            "the game going on with the focus",
            [] { return QApplication::activeModalWidget() == nullptr && Active(*Form1); },
            [this] { input.Key("Escape"); })
        .Then(
            "the question again", [] { return ActiveBox(ReturnQuestion) != nullptr; },
            [this] { input.Key("Return"); })
        .Then("the menu", [] { return Active(*Form2) && !Form1->Visible(); });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
    // Going back to the menu must also stop the game's timer, or the hidden game would tick on.
    EXPECT_FALSE(Form1->Timer1.Enabled());
}

TEST_F(OnDisplay, DefeatUnderTheQuestionLeavesAMenuWhoseExitEndsTheProgram)
{
    TestSteps steps;
    StartGame(steps);
    steps
        .Then(
            "the game", [] { return true; }, [this] { input.Key("Escape"); })
        .Then(
            "the question", [] { return ActiveBox(ReturnQuestion) != nullptr; },
            [] {
                // The game runs on under the question, and its next tick loses it.
                LoseAtTheNextTick();
            })
        .Then(
            "the defeat message over the question",
            [] { return ActiveBox(DefeatMessage) != nullptr; }, [this] { input.Key("Return"); })
        // The menu must answer at once: its exit ends the program.
        .Then(
            "the menu with the focus", [] { return Active(*Form2) && !Form1->Visible(); },
            [this] { ClickAt(*Form2, 90, 470); });
    // Without this a failed step would leave the program running until the time limit below.
    steps.OnFailure = [] { QCoreApplication::exit(1); };
    EXPECT_TRUE(program.EndsAfter([&] { steps.Start(); }, 120000)) << steps.Failure();
    // The program also ends when a step fails, so its end alone doesn't show that the menu's exit
    // was reached.
    EXPECT_TRUE(steps.Done());
}

TEST_F(OnDisplay, WhileTheDefeatMessageIsOpenTheGameWindowAsksNothing)
{
    TestSteps steps;
    StartGame(steps);
    steps
        .Then(
            "the game", [] { return true; }, [] { LoseAtTheNextTick(); })
        .Then(
            "the defeat message", [] { return ActiveBox(DefeatMessage) != nullptr; },
            [this] {
                // The message blocks the game window: its close button asks no question.
                input.PressCloseButton(QtWidgetOf(*Form1).winId());
                // One Return answers one box. Had the close request opened a question, a modal
                // widget would remain and the last step would never be met.
                input.Key("Return");
            })
        .Then("the menu with no dialog left", [] {
            return Active(*Form2) && !Form1->Visible() &&
                   QApplication::activeModalWidget() == nullptr;
        });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
}

TEST_F(OnDisplay, AWindowShownWhileADialogIsOpenStaysBehindIt)
{
    QWidget* box = nullptr;
    TestSteps steps;
    steps
        .Then(
            "the box", [] { return ActiveDialog() != nullptr; },
            [&] {
                // Kept for the next step, which compares this box with the server's top window and
                // focus.
                box = ActiveDialog();
                Form3->Show();
            })
        .Then(
            "the options shown behind the box, which keeps the focus",
            [&] {
                // The stack runs from bottom to top, so its last entry is the window in front.
                // Finding the options in it first proves that they are really shown, not merely
                // hidden.
                const auto stack = input.ViewableStack();
                const unsigned long options = QtWidgetOf(*Form3).winId();
                return std::find(stack.begin(), stack.end(), options) != stack.end() &&
                       stack.back() == box->winId() && input.FocusedWindow() == box->winId();
            },
            [this] { input.Key("Return"); });
    steps.Start();
    EXPECT_EQ(MessageDlg("Текст", mtWarning, mbOK), mrOk);
    EXPECT_TRUE(steps.Done()) << steps.Failure();
}

TEST_F(OnDisplay, AClickOnTheWindowABoxBlocksBringsTheBoxBackToTheFront)
{
    // Another program's window hides the box; the player clicks the game window, which the box
    // blocks, and the box comes back in front of everything, with the keys.
    TestSteps start;
    StartGame(start);
    ASSERT_TRUE(start.RunToEnd()) << start.Failure();
    // The order matters: the first two boxes lead back into the game, which the next round needs
    // running, and the defeat message, which ends in the menu, comes last.
    for (const BoxOpening& box : EveryBox()) {
        // Turns null once the dialog is destroyed, so the later conditions can test it instead of
        // reading a dead widget.
        QPointer<QWidget> dialog;
        TestSteps steps;
        steps
            .Then(
                box.name + ": the game running",
                [] { return Active(*Form1) && Form1->Timer1.Enabled(); }, box.open)
            .Then(
                box.name + " with the focus", [&] { return (dialog = ActiveDialog()) != nullptr; },
                [&] {
                    box.shown();
                    // The cover reaches 20 pixels past the frame on each side: a 300 x 100 box
                    // gets a 340 x 140 window over it.
                    const QRect over = dialog->frameGeometry().adjusted(-20, -20, 20, 20);
                    input.ShowAnotherProgramOver(over.x(), over.y(), over.width(), over.height());
                })
            .Then(
                box.name + " hidden under another program",
                [&] {
                    return dialog != nullptr && !ApplicationActive() &&
                           input.ViewableStack().back() != dialog->winId();
                },
                [this] { ClickAt(*Form1, 30, 570); })
            .Then(
                box.name + " back in front with the focus",
                [&] {
                    // Asks the X server as well as Qt, whose own idea of the active window says
                    // nothing of the stacking.
                    return dialog != nullptr && input.ViewableStack().back() == dialog->winId() &&
                           input.FocusedWindow() == dialog->winId();
                },
                [&] { input.Key(box.answer); })
            .Then(box.name + " answered", [&] {
                return !DialogOpen() && Active(box.toMenu ? static_cast<TForm&>(*Form2)
                                                          : static_cast<TForm&>(*Form1));
            });
        EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
    }
}
