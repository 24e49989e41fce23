#include "platform/Dialogs.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestSteps.h"
#include "tests/support/WaysOfClosingABox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Acts on the modal dialog once it is open, as a person would.
class WhenDialogOpens
{
public:
    explicit WhenDialogOpens(std::function<void(QWidget&)> act)
    {
        steps_.Then(
            "a dialog open", [] { return QApplication::activeModalWidget() != nullptr; },
            [act] { act(*QApplication::activeModalWidget()); });
        steps_.Start();
    }

private:
    TestSteps steps_;
};

QPushButton* ButtonLabelled(QWidget& dialog, const QString& label)
{
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == label) {
            return button;
        }
    }
    return nullptr;
}

// Closes the dialog as a person would, through Qt's own events. The close button of the
// window's frame asks the window to close with a close event; on a real display the window
// manager's request arrives as the same event.
void Close(QWidget& dialog, TClosingWay how, const char* button)
{
    switch (how) {
    case TClosingWay::Button:
        ButtonLabelled(dialog, button)->click();
        break;
    case TClosingWay::Enter:
        QTest::keyClick(&dialog, Qt::Key_Return);
        break;
    case TClosingWay::Esc:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case TClosingWay::CloseButton:
        dialog.close();
        break;
    }
}

} // namespace

TEST(Dialogs, ConfirmationBoxShowsItsCaptionAndButtons)
{
    QString caption;
    QStringList labels;
    const WhenDialogOpens person([&](QWidget& dialog) {
        caption = dialog.windowTitle();
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            labels << button->text();
        }
        ButtonLabelled(dialog, "&No")->click();
    });
    MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo);
    EXPECT_EQ(caption, "Confirm");
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"&No", "&Yes"}));
}

TEST(Dialogs, WarningBoxHasOneOkButton)
{
    QString caption;
    QStringList labels;
    const WhenDialogOpens person([&](QWidget& dialog) {
        caption = dialog.windowTitle();
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            labels << button->text();
        }
        ButtonLabelled(dialog, "OK")->click();
    });
    MessageDlg("Вы проиграли!!!", mtWarning, mbOK);
    EXPECT_EQ(caption, "Warning");
    EXPECT_EQ(labels, QStringList{"OK"});
}

TEST(Dialogs, EveryWayOfClosingAMessageBoxGivesItsAnswer)
{
    for (const TBoxClosing& c : kMessageBoxClosings) {
        bool open = false;
        const WhenDialogOpens person([&](QWidget& dialog) {
            open = dialog.isVisible();
            Close(dialog, c.how, c.button);
        });
        EXPECT_EQ(MessageDlg("Текст", c.buttons == mbOK ? mtWarning : mtConfirmation, c.buttons),
                  c.result)
            << c.way;
        EXPECT_TRUE(open) << c.way;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.way;
    }
}

TEST(Dialogs, InputBoxReturnsTheEditedTextOnlyOnOk)
{
    for (const TPromptClosing& c : kPromptClosings) {
        std::string text = "Введите код";
        QString offered;
        const WhenDialogOpens person([&](QWidget& dialog) {
            auto* input = qobject_cast<QInputDialog*>(&dialog);
            offered = input->textValue();
            input->setTextValue("load max");
            Close(dialog, c.how, c.button);
        });
        EXPECT_EQ(InputQuery("Введите код", "", text), c.accepted) << c.way;
        EXPECT_EQ(offered, "Введите код") << c.way;
        EXPECT_EQ(text, c.accepted ? "load max" : "Введите код") << c.way;
    }
}

TEST(Dialogs, TheProgramCanEndAnOpenBoxUnderAnotherOne)
{
    // A message opens over the question, and the question is ended while both are open: it
    // goes from the screen at once and returns the answer it was given once the message closes.
    QPointer<QWidget> question;
    TModalResult message = mrNone;
    bool questionShownAfterItsEnd = true;
    TestSteps steps;
    steps
        .Then(
            "the question open", [] { return QApplication::activeModalWidget() != nullptr; },
            [&] {
                question = QApplication::activeModalWidget();
                message = MessageDlg("Сообщение", mtWarning, mbOK);
            })
        .Then(
            "the message open over it",
            [&] { return QApplication::activeModalWidget() != question; },
            [&] {
                EndMessageDlg("Вопрос?", mrNo);
                questionShownAfterItsEnd = question->isVisible();
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
            });
    steps.Start();
    EXPECT_EQ(MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo), mrNo);
    EXPECT_TRUE(steps.Done()) << steps.Failure();
    EXPECT_EQ(message, mrOk);
    EXPECT_FALSE(questionShownAfterItsEnd);

    // Ending a box that is not open does nothing, not even to the next one with that text.
    EndMessageDlg("Вопрос?", mrNo);
    const WhenDialogOpens person([](QWidget& dialog) { ButtonLabelled(dialog, "&Yes")->click(); });
    EXPECT_EQ(MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo), mrYes);
}

TEST(Dialogs, ScriptAnswersInsteadOfAPersonAndRecordsWhatWasAsked)
{
    DialogScript script({{mrYes, ""}, {mrOk, "load max"}});
    EXPECT_EQ(MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo), mrYes);
    std::string text = "Введите код";
    EXPECT_TRUE(InputQuery("Введите код", "", text));
    EXPECT_EQ(text, "load max");
    ASSERT_EQ(script.Asked.size(), 2u);
    EXPECT_EQ(script.Asked[0].Caption, "Confirm");
    EXPECT_EQ(script.Asked[0].Buttons, (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_TRUE(script.Asked[1].IsInput);
    EXPECT_EQ(script.Asked[1].InputText, "Введите код");
}

TEST(Dialogs, ABoxTheScriptIsAnsweringCanBeEndedByTheProgram)
{
    DialogScript script({{mrYes, ""}});
    script.WhileOpen = [] { EndMessageDlg("Вопрос?", mrNo); };
    EXPECT_EQ(MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo), mrNo);
}

TEST(Dialogs, WhatWaitsForTheDialogsRunsOnceTheLastHasClosed)
{
    // From the message loop, after the handler that opened the outer box has gone on.
    std::vector<std::string> order;
    const auto note = [&order](const char* what) {
        return [&order, what] { order.emplace_back(what); };
    };
    DialogScript script({{mrOk, ""}, {mrNo, ""}});
    script.WhileOpen = [&] {
        if (script.Asked.size() == 1) {
            RunWhenNoDialogOpen(note("ran"));
            MessageDlg("Внутри", mtWarning, mbOK);
            order.emplace_back("inner closed");
        }
    };
    MessageDlg("Снаружи?", mtConfirmation, mbYes | mbNo);
    order.emplace_back("outer closed");
    EXPECT_EQ(order, (std::vector<std::string>{"inner closed", "outer closed"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, 10000));
    EXPECT_EQ(order.back(), "ran");

    // With no dialog open it runs from the loop too, not at once.
    RunWhenNoDialogOpen(note("again"));
    EXPECT_EQ(order.size(), 3u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 4; }, 10000));
}

TEST(Dialogs, ABoxBelongsToTheWindowItBlocksAndABoxOverABoxToThatBox)
{
    // So that the window manager keeps it above that window, and minimises and restores the
    // two together.
    QWidget window;
    window.show();
    window.activateWindow();
    QWidget* firstOwner = nullptr;
    QWidget* secondOwner = nullptr;
    // The first box, also once it is gone, to compare with.
    QWidget* firstBox = nullptr;
    QPointer<QWidget> first;
    TestSteps steps;
    steps
        .Then(
            "the first box", [] { return QApplication::activeModalWidget() != nullptr; },
            [&] {
                first = firstBox = QApplication::activeModalWidget();
                firstOwner = first->parentWidget();
                std::string text = "Введите код";
                InputQuery("Введите код", "", text);
            })
        .Then(
            "the prompt over it", [&] { return QApplication::activeModalWidget() != first; },
            [&] {
                QWidget* prompt = QApplication::activeModalWidget();
                secondOwner = prompt->parentWidget();
                QTest::keyClick(prompt, Qt::Key_Escape);
                QTest::keyClick(first, Qt::Key_Return);
            });
    steps.Start();
    EXPECT_EQ(MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo), mrYes);
    EXPECT_TRUE(steps.Done()) << steps.Failure();
    EXPECT_EQ(firstOwner, &window);
    EXPECT_EQ(secondOwner, firstBox);
}
