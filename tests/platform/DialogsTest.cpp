/*
 * Opens the real modal dialogs and checks their captions, buttons, results and edited text. A
 * modal call blocks until its dialog closes, so the tests that press buttons queue their answer
 * with WhenDialogOpens before making the call. The answer then runs inside that call, and what it
 * captured by reference is filled in by the time the call returns. The last test has a
 * DialogScript answer instead.
 */
#include "platform/Dialogs.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Acts on the modal dialog once it is open, as a person would.
void WhenDialogOpens(std::function<void(QWidget&)> act)
{
    // The lambda holds its own copy of act, since this function returns before the timer fires
    // from the dialog's event loop. With no modal dialog up after 50 ms, act is not called.
    QTimer::singleShot(50, [act] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            act(*dialog);
        }
    });
}

// Compares the whole text, mnemonic ampersand included: "Yes" does not find "&Yes".
QPushButton* ButtonLabelled(QWidget& dialog, const QString& label)
{
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == label) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

TEST(Dialogs, ConfirmationBoxShowsItsCaptionAndButtonsAndReturnsTheOnePressed)
{
    struct Case
    {
        QString press;
        TModalResult result;
    };
    for (const auto& c : {Case{"&Yes", mrYes}, Case{"&No", mrNo}}) {
        QString caption;
        QStringList labels;
        WhenDialogOpens([&, c](QWidget& dialog) {
            caption = dialog.windowTitle();
            for (auto* button : dialog.findChildren<QPushButton*>()) {
                labels << button->text();
            }
            ButtonLabelled(dialog, c.press)->click();
        });
        EXPECT_EQ(MessageDlg("Вопрос?", mtConfirmation, mbYes | mbNo), c.result);
        EXPECT_EQ(caption, "Confirm");
        // Sorting keeps the check independent of the order in which the buttons are found.
        labels.sort();
        EXPECT_EQ(labels, (QStringList{"&No", "&Yes"}));
    }
}

TEST(Dialogs, WarningBoxHasOneOkButton)
{
    QString caption;
    WhenDialogOpens([&](QWidget& dialog) {
        caption = dialog.windowTitle();
        ButtonLabelled(dialog, "OK")->click();
    });
    EXPECT_EQ(MessageDlg("Вы проиграли!!!", mtWarning, mbOK), mrOk);
    EXPECT_EQ(caption, "Warning");
}

TEST(Dialogs, InputBoxReturnsTheEditedTextOnlyOnOk)
{
    std::string text = "Введите код";
    WhenDialogOpens([](QWidget& dialog) {
        auto* input = qobject_cast<QInputDialog*>(&dialog);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->textValue(), "Введите код");
        input->setTextValue("load max");
        ButtonLabelled(dialog, "OK")->click();
    });
    EXPECT_TRUE(InputQuery("Введите код", "", text));
    EXPECT_EQ(text, "load max");

    WhenDialogOpens([](QWidget& dialog) {
        qobject_cast<QInputDialog*>(&dialog)->setTextValue("другое");
        ButtonLabelled(dialog, "Cancel")->click();
    });
    EXPECT_FALSE(InputQuery("Введите код", "", text));
    // Still the text accepted in the first round: Cancel dropped "другое".
    EXPECT_EQ(text, "load max");
}

TEST(Dialogs, ScriptAnswersInsteadOfAPersonAndRecordsWhatWasAsked)
{
    // Answers are used in order: mrYes for the question, then mrOk with "load max" for the input,
    // whose record keeps the text first offered.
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
