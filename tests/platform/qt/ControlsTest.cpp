/*
 * Drives a combo box and a check box in a visible form with Qt key, mouse and wheel events, and
 * compares the Qt widgets with what the platform controls report. Each test gets a new form from
 * the fixture, which reaches the widgets behind the controls through QtWidgetOf. The form counts
 * the calls of OnChange, which is how the tests tell changes by the person from changes by the
 * program.
 */
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/qt/QtReach.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with one control of each kind, counting the combo box's changes.
class ControlsForm : public TForm
{
public:
    ControlsForm()
        : TForm(300, 200, clBlack, "Элементы"),
          Levels(*this, {10, 20, 150, 30}, {12, true, clBlack}),
          Switch(*this, {10, 80, 120, 30}, {16, false, RGB(200, 40, 20)})
    {
        Levels.SetItems({"Один", "Два", "Три"});
        Levels.SetText("Один");
        // Attached after the items and the text are set, so filling the box cannot add to the
        // count.
        Levels.OnChange = [this] { ++Changes; };
        Switch.SetCaption("Звук");
        Switch.SetColor(RGB(64, 128, 255));
    }

    TComboBox Levels;
    TCheckBox Switch;
    int Changes = 0;
};

class Controls : public ::testing::Test
{
protected:
    void SetUp() override { form->Show(); }

    QComboBox& Box() { return QtWidgetOf(form->Levels); }
    // QComboBox has a line edit only while it is editable and returns null otherwise, so this
    // relies on Levels being an editable box.
    QLineEdit& Text() { return *Box().lineEdit(); }
    std::vector<std::string> ListItems()
    {
        std::vector<std::string> items;
        for (int i = 0; i < Box().count(); ++i) {
            items.push_back(Box().itemText(i).toStdString());
        }
        return items;
    }

    // Sends a press and a release for each letter straight to the line edit. The edit inserts the
    // event's text, not its key code, so Cyrillic letters arrive as they are and each one is an
    // edit of its own.
    void Type(const QString& text)
    {
        for (const QChar letter : text) {
            const int key = letter.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(&Text(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(&Text(), &release);
        }
    }

    // Qt counts 120 as one notch of the wheel. A positive delta turns it up, towards the previous
    // item, and a negative one down.
    void Turn(int delta)
    {
        QWheelEvent event(QPointF(20, 10), Box().mapToGlobal(QPointF(20, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Box(), &event);
    }

    TFormPtr<ControlsForm> form = CreateForm<ControlsForm>();
};

} // namespace

TEST_F(Controls, SitInTheirWindowWithTheirFontAndColour)
{
    EXPECT_EQ(Box().parentWidget(), &QtWidgetOf(*form));
    EXPECT_EQ(Box().geometry(), QRect(10, 20, 150, 30));
    // The expected pixel sizes are the font sizes at 96 pixels to 72 points: 12 * 96 / 72 = 16,
    // and for the check box 16 * 96 / 72 = 21.3, expected as 21.
    EXPECT_EQ(Box().font().pixelSize(), 16);
    EXPECT_TRUE(Box().font().bold());
    QCheckBox& check = QtWidgetOf(form->Switch);
    EXPECT_EQ(check.parentWidget(), &QtWidgetOf(*form));
    EXPECT_EQ(check.geometry(), QRect(10, 80, 120, 30));
    EXPECT_EQ(check.font().pixelSize(), 21);
    EXPECT_FALSE(check.font().bold());
    EXPECT_EQ(check.palette().color(QPalette::WindowText), QColor(200, 40, 20));
    EXPECT_EQ(form->Switch.Caption(), "Звук");
    // The check box's colour fills it, behind its box and caption, and not beyond it.
    const QImage shown = QtWidgetOf(*form).grab().toImage();
    // The first two points are opposite corners of the check box, whose last pixel is at 10 + 120
    // - 1 = 129 and 80 + 30 - 1 = 109. Column 130 already belongs to the black window.
    EXPECT_EQ(shown.pixelColor(10, 80), QColor(64, 128, 255));
    EXPECT_EQ(shown.pixelColor(129, 109), QColor(64, 128, 255));
    EXPECT_EQ(shown.pixelColor(130, 95), QColor(0, 0, 0));
    int caption = 0;
    for (int y = 80; y < 110; ++y) {
        for (int x = 10; x < 130; ++x) {
            // Adds one for each pixel of exactly the caption's colour. Smoothed edges of letters
            // blend with the background and do not count, so the check below asks for only a
            // modest number.
            caption += shown.pixelColor(x, y) == QColor(200, 40, 20);
        }
    }
    EXPECT_GT(caption, 20);

    // They show and hide with their window.
    EXPECT_TRUE(Box().isVisible());
    form->Hide();
    EXPECT_FALSE(Box().isVisible());
    EXPECT_FALSE(check.isVisible());
    form->Show();
    EXPECT_TRUE(check.isVisible());
}

TEST_F(Controls, EveryChangeByThePersonRunsOnChangeAndChangesByTheProgramDoNot)
{
    // Neither call may run OnChange. The text set last matches item 1, so the index moves there
    // from 2, and the cases below start from that item.
    form->Levels.SetItemIndex(2);
    form->Levels.SetText("Два");
    EXPECT_EQ(form->Changes, 0);
    EXPECT_EQ(form->Levels.ItemIndex(), 1);

    struct Case
    {
        const char* what;
        std::function<void()> act;
        int changes;
        int itemIndex;
        const char* text;
    };
    // The order matters, as each case starts from the item and text the one before it left. The
    // first arrow moves from item 1 to 2, which is why the second finds itself at the end and
    // changes nothing.
    const Case cases[] = {
        {"arrow down", [&] { QTest::keyClick(&Box(), Qt::Key_Down); }, 1, 2, "Три"},
        {"arrow down at the last item", [&] { QTest::keyClick(&Box(), Qt::Key_Down); }, 0, 2,
         "Три"},
        {"wheel up", [&] { Turn(120); }, 1, 1, "Два"},
        {"wheel down", [&] { Turn(-120); }, 1, 2, "Три"},
        {"typing over the text",
         [&] {
             // With everything selected, the first letter replaces the old text in a single edit,
             // so four letters make four changes. No item has the new text, hence index -1.
             Text().selectAll();
             Type(QStringLiteral("Пять"));
         },
         4, -1, "Пять"},
        {"deleting a letter", [&] { QTest::keyClick(&Text(), Qt::Key_Backspace); }, 1, -1, "Пят"},
        {"typing an item's name",
         [&] {
             // The finished text equals the first item, so the index is 0 again although nothing
             // was picked from the list.
             Text().selectAll();
             Type(QStringLiteral("Один"));
         },
         4, 0, "Один"},
    };
    for (const auto& c : cases) {
        form->Changes = 0;
        c.act();
        EXPECT_EQ(form->Changes, c.changes) << c.what;
        EXPECT_EQ(form->Levels.ItemIndex(), c.itemIndex) << c.what;
        EXPECT_EQ(form->Levels.Text(), c.text) << c.what;
    }
    // Typed text is never added to the list.
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Один", "Два", "Три"}));
    QTest::keyClick(&Text(), Qt::Key_Return);
    EXPECT_EQ(ListItems().size(), 3u);
}

TEST_F(Controls, AChoiceFromTheOpenListRunsOnChange)
{
    Box().showPopup();
    QAbstractItemView& list = *Box().view();
    // The click needs the row's place in a list that is on screen, so the test stops here if the
    // popup never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.window()));
    const QModelIndex third = list.model()->index(2, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualRect(third).center());
    EXPECT_EQ(form->Changes, 1);
    EXPECT_EQ(form->Levels.ItemIndex(), 2);
    EXPECT_EQ(form->Levels.Text(), "Три");
}

TEST_F(Controls, TheListRowsTakeTheirSetHeight)
{
    form->Levels.SetItemHeight(29);
    const QAbstractItemView& list = *Box().view();
    for (int row = 0; row < 3; ++row) {
        // The size hint is what the view lays its rows out by, and it can be asked for without
        // opening the list.
        EXPECT_EQ(list.sizeHintForIndex(list.model()->index(row, 0)).height(), 29) << row;
    }
}

TEST_F(Controls, TheCheckBoxFollowsClicksAndTheSpaceBar)
{
    QCheckBox& check = QtWidgetOf(form->Switch);
    EXPECT_FALSE(form->Switch.Checked());
    form->Switch.SetChecked(true);
    EXPECT_TRUE(check.isChecked());
    // The steps build on each other: the click clears the tick the program set, and the space bar
    // sets it again.
    QTest::mouseClick(&check, Qt::LeftButton, Qt::NoModifier, check.rect().center());
    EXPECT_FALSE(form->Switch.Checked());
    QTest::keyClick(&check, Qt::Key_Space);
    EXPECT_TRUE(form->Switch.Checked());
}
