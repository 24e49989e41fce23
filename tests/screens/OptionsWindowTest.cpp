#include "tests/screens/ProgramFixture.h"
#include "tests/support/PixelImage.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

void OpenOptions()
{
    Click(*Form2, 100, 240);
    ASSERT_EQ(ShownWindows(), OnlyOptions);
}

void LeaveOptions()
{
    Click(*Form3, 190, 460);
    ASSERT_EQ(ShownWindows(), OnlyMenu);
}

// A choice from the drop-down list, by the keyboard as a person would make it.
void ChooseDetail(int steps)
{
    QComboBox& box = QtWidgetOf(Form3->ComboBox1);
    for (int i = 0; i < std::abs(steps); ++i) {
        QTest::keyClick(&box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
}

// Typing as a person does, a key for each letter (Qt's key helpers know Latin letters only).
void Type(QWidget& widget, const QString& text)
{
    for (const QChar letter : text) {
        const int key = letter.toUpper().unicode();
        Key(widget, QEvent::KeyPress, key, QString(letter));
        Key(widget, QEvent::KeyRelease, key, QString(letter));
    }
}

} // namespace

TEST(Options, StartWithTheLowestDetailAndTheSoundOn)
{
    RunningProgram program;
    EXPECT_EQ(Form3->ComboBox1.Items(),
              (std::vector<std::string>{"Очень низкие", "Низкие", "Средние", "Высокие"}));
    EXPECT_EQ(Form3->ComboBox1.Text(), "Очень низкие");
    EXPECT_TRUE(Form3->CheckBox1.Checked());
    EXPECT_EQ(Form3->CheckBox1.Caption(), "Звук");
    EXPECT_TRUE(Form1->Links.SoundSwitchOn());
    EXPECT_EQ(Form1->State.ExplosionDetail, 0);

    const QComboBox& box = QtWidgetOf(Form3->ComboBox1);
    const QCheckBox& soundSwitch = QtWidgetOf(Form3->CheckBox1);
    EXPECT_EQ(box.geometry(), QRect(112, 136, 201, 37));
    EXPECT_EQ(soundSwitch.geometry(), QRect(128, 248, 121, 33));
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(box.font().pixelSize(), 24);
    EXPECT_TRUE(box.font().bold());
    EXPECT_EQ(soundSwitch.font().pixelSize(), 32);
    EXPECT_TRUE(soundSwitch.font().bold());
    // The switch's colour is its background, over the whole control; the check mark and the
    // caption keep the controls' own text colour.
    EXPECT_EQ(soundSwitch.palette().color(QPalette::WindowText), QColor(0, 0, 0));
    const QImage shown = Shown(*Form3);
    const QColor blue(64, 128, 255);
    int blueArea = 0;
    int inked = 0;
    for (int y = 248; y < 248 + 33; ++y) {
        for (int x = 128; x < 128 + 121; ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // The box of the check mark sits at the left edge and the caption's descender
            // reaches the bottom one; the top and right edges are clear.
            if (y == 248 || x == 248) {
                EXPECT_EQ(pixel, blue) << x << ", " << y;
            }
            blueArea += pixel == blue;
            inked += pixel.red() < 40 && pixel.green() < 40 && pixel.blue() < 40;
        }
    }
    EXPECT_GT(blueArea, 121 * 33 * 2 / 3);
    // Big bold black letters, not blue ones.
    EXPECT_GT(inked, 150);
    for (const QPoint outside :
         {QPoint(127, 260), QPoint(249, 260), QPoint(200, 247), QPoint(200, 281)}) {
        EXPECT_NE(shown.pixelColor(outside), blue) << outside.x() << ", " << outside.y();
    }
}

TEST(Options, EachLevelChosenSetsTheExplosionDetailAndTextNamingNoneKeepsIt)
{
    RunningProgram program;
    OpenOptions();
    struct Case
    {
        int steps;
        std::uint8_t detail;
    };
    const Case cases[] = {{3, 3}, {-1, 2}, {-1, 1}, {-1, 0}, {2, 2}, {1, 3}};
    for (const auto& c : cases) {
        ChooseDetail(c.steps);
        EXPECT_EQ(Form1->State.ExplosionDetail, c.detail) << Form3->ComboBox1.Text();
    }
    EXPECT_EQ(Form3->ComboBox1.Text(), "Высокие");

    // Typed over with a text that is no level: nothing is selected and the detail stays.
    QLineEdit& text = *QtWidgetOf(Form3->ComboBox1).lineEdit();
    text.selectAll();
    Type(text, QStringLiteral("Ультра"));
    EXPECT_EQ(Form3->ComboBox1.ItemIndex(), -1);
    EXPECT_EQ(Form3->ComboBox1.Text(), "Ультра");
    EXPECT_EQ(Form1->State.ExplosionDetail, 3);
    QTest::keyClick(&text, Qt::Key_Backspace);
    EXPECT_EQ(Form1->State.ExplosionDetail, 3);

    // Typing a level's name chooses it.
    text.selectAll();
    Type(text, QStringLiteral("Низкие"));
    EXPECT_EQ(Form3->ComboBox1.ItemIndex(), 1);
    EXPECT_EQ(Form1->State.ExplosionDetail, 1);
}

TEST(Options, ReopenedTheyShowTheControlsAsTheyWereLeft)
{
    RunningProgram program;
    OpenOptions();
    ChooseDetail(2);
    QCheckBox& soundSwitch = QtWidgetOf(Form3->CheckBox1);
    QTest::mouseClick(&soundSwitch, Qt::LeftButton, Qt::NoModifier, soundSwitch.rect().center());
    ASSERT_FALSE(Form3->CheckBox1.Checked());
    LeaveOptions();

    // A game played in between does not touch them.
    Click(*Form2, 90, 100);
    Form1->Timer1.Fire();
    Form1->ReturnToMenu();
    OpenOptions();
    EXPECT_EQ(Form3->ComboBox1.Text(), "Средние");
    EXPECT_EQ(Form3->ComboBox1.ItemIndex(), 2);
    EXPECT_FALSE(Form3->CheckBox1.Checked());
    EXPECT_FALSE(Form1->Links.SoundSwitchOn());
    EXPECT_EQ(Form1->State.ExplosionDetail, 2);
    EXPECT_TRUE(QtWidgetOf(Form3->ComboBox1).isVisible());
    EXPECT_TRUE(soundSwitch.isVisible());
}

TEST(Options, EachTickDrawsThePictureUnderTheControls)
{
    RunningProgram program;
    TBitmap picture;
    picture.LoadFromFile("data\\menu\\menu-options.bmp");
    Form3->Timer1.Fire();
    for (const QPoint at : {QPoint(5, 5), QPoint(399, 499), QPoint(200, 460), QPoint(120, 300)}) {
        EXPECT_EQ(Form3->Canvas().Pixels(at.x(), at.y()), picture.Canvas().Pixels(at.x(), at.y()))
            << at.x() << "," << at.y();
    }
    OpenOptions();
    const QImage shown = Shown(*Form3);
    const QImage drawn = ImageOf(picture.Buffer());
    // Outside the controls the window shows the picture; inside them, the controls.
    EXPECT_EQ(shown.copy(0, 0, 400, 130), drawn.copy(0, 0, 400, 130));
    EXPECT_EQ(shown.copy(0, 300, 400, 200), drawn.copy(0, 300, 400, 200));
    EXPECT_NE(shown.copy(112, 136, 201, 37), drawn.copy(112, 136, 201, 37));
}

TEST(Options, TabGoesFromTheDetailListToTheSoundSwitch)
{
    RunningProgram program;
    OpenOptions();
    QApplication::setActiveWindow(&QtWidgetOf(*Form3));
    QComboBox& box = QtWidgetOf(Form3->ComboBox1);
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(QtWidgetOf(Form3->CheckBox1).hasFocus());
    // Space on the focused switch turns the sound off.
    QTest::keyClick(&QtWidgetOf(Form3->CheckBox1), Qt::Key_Space);
    EXPECT_FALSE(Form1->Links.SoundSwitchOn());
}
