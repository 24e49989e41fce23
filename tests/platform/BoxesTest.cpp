#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"
#include "tests/support/LoopWithNet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The program's boxes on a loop of no toolkit: how the program asks for them, nests them and
// ends them, whatever backend shows them.

namespace {

// Presses a key in the box in front once it is open, from the loop the box runs.
void PressWhenOpen(int key)
{
    TheBackend().RunLater([key] {
        ASSERT_TRUE(DialogOpen());
        PressDialogKey(key);
    });
}

} // namespace

TEST(Boxes, EnterPressesTheFirstButtonAndEscTheOneThatSaysNo)
{
    struct Case
    {
        const char* what;
        TMsgDlgButtons buttons;
        int key;
        TModalResult result;
    };
    const Case cases[] = {
        {"Enter on the OK box", mbOK, VK_RETURN, mrOk},
        {"Esc on the OK box, its only button", mbOK, VK_ESCAPE, mrOk},
        {"Enter on the question", mbYes | mbNo, VK_RETURN, mrYes},
        {"Esc on the question", mbYes | mbNo, VK_ESCAPE, mrNo},
        {"Enter on OK or Cancel", mbOK | mbCancel, VK_RETURN, mrOk},
        {"Esc on OK or Cancel", mbOK | mbCancel, VK_ESCAPE, mrCancel},
        {"Esc on Yes, No or Cancel", mbYes | mbNo | mbCancel, VK_ESCAPE, mrCancel},
    };
    for (const Case& c : cases) {
        PressWhenOpen(c.key);
        EXPECT_EQ(MessageDlg("Текст", mtConfirmation, c.buttons), c.result) << c.what;
        EXPECT_FALSE(DialogOpen()) << c.what;
    }
}

TEST(Boxes, OnlyOkInTheInputBoxGivesItsText)
{
    struct Case
    {
        int key;
        bool accepted;
    };
    for (const Case& c : {Case{VK_RETURN, true}, Case{VK_ESCAPE, false}}) {
        std::string text = "Введите код";
        PressWhenOpen(c.key);
        EXPECT_EQ(InputQuery("Введите код", "", text), c.accepted) << c.key;
        EXPECT_EQ(text, "Введите код");
    }
}

TEST(Boxes, TheProgramCanEndAnOpenBoxUnderAnotherOne)
{
    // A message opens over the question, and the question is ended while both are open: it
    // returns the answer it was given once the message over it closes.
    TModalResult message = mrNone;
    bool questionOpenUnderTheMessage = false;
    TheBackend().RunLater([&] {
        TheBackend().RunLater([&] {
            EndMessageDlg("Вопрос?", mrNo);
            // The message in front is still open, and Enter goes to it.
            questionOpenUnderTheMessage = DialogOpen();
            PressDialogKey(VK_RETURN);
        });
        message = MessageDlg("Сообщение", mtWarning, mbOK);
    });
    EXPECT_EQ(MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo), mrNo);
    EXPECT_EQ(message, mrOk);
    EXPECT_TRUE(questionOpenUnderTheMessage);

    // Ending a box that is not open does nothing, not even to the next one with that text.
    EndMessageDlg("Вопрос?", mrNo);
    PressWhenOpen(VK_RETURN);
    EXPECT_EQ(MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo), mrYes);
}

TEST(Boxes, WhatWaitsForTheBoxesRunsFromTheLoopOnceTheLastHasClosed)
{
    std::vector<std::string> order;
    TheBackend().RunLater([&] {
        RunWhenNoDialogOpen([&] { order.emplace_back("ran"); });
        PressWhenOpen(VK_RETURN);
        MessageDlg("Внутри", mtWarning, mbOK);
        order.emplace_back("inner closed");
        PressDialogKey(VK_ESCAPE);
    });
    MessageDlg("Снаружи?", mtConfirmation, mbYes | mbNo);
    order.emplace_back("outer closed");
    EXPECT_EQ(order, (std::vector<std::string>{"inner closed", "outer closed"}));
    RunLoopWithNet([&] { TheBackend().RunLater([] { TheBackend().EndLoop(0); }); });
    EXPECT_EQ(order.back(), "ran");

    // With no box open it runs from the loop too, not at once.
    RunWhenNoDialogOpen([&] { order.emplace_back("again"); });
    EXPECT_EQ(order.size(), 3u);
    RunLoopWithNet([&] { TheBackend().RunLater([] { TheBackend().EndLoop(0); }); });
    EXPECT_EQ(order.back(), "again");
}

TEST(Boxes, AKeyLetGoWhileABoxWasOpenIsLetGoWhenItCloses)
{
    // Pressed on the keyboard, by its code there, before the box took the keys; the backend's
    // keyboard holds no key now.
    KeyboardState::Instance().PressOnKeyboard('W', 25);
    KeyboardState::Instance().Press(VK_UP);
    PressWhenOpen(VK_RETURN);
    MessageDlg("Пауза", mtInformation, mbOK);
    EXPECT_FALSE(IsKeyDown('W'));
    // A press that the keyboard cannot be asked about stays.
    EXPECT_TRUE(IsKeyDown(VK_UP));
    KeyboardState::Instance().ReleaseAll();
}
