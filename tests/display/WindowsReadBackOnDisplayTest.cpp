#include "tests/display/DisplayFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

// Each of the four windows as the X server shows it, read back from the server, against what
// the window composes: its picture and, over it, the controls the toolkit draws. The suite runs
// once on a server that shares memory with the program and once on one without shared memory,
// so both ways a frame takes to the screen are seen.
namespace {

QImage Rgb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// What the X server shows of the window.
QImage OnServer(TForm& form)
{
    return Rgb(QGuiApplication::primaryScreen()->grabWindow(QtWidgetOf(form).winId()));
}

// The window as the toolkit composes it: the view, and the controls painted over it.
QImage Composed(TForm& form)
{
    return Rgb(QtWidgetOf(form).grab());
}

bool ShowsWhatItComposes(TForm& form)
{
    const QImage shown = OnServer(form);
    return shown.size() == QtWidgetOf(form).size() && shown == Composed(form);
}

// The server shows the control as the toolkit paints it, with its text and its state; its
// rounded corners aside, which blend with the window under them.
bool ShowsControl(TForm& form, QWidget& control)
{
    const QRect inside = control.rect().adjusted(3, 3, -3, -3);
    const QImage drawn = Rgb(control.grab()).copy(inside);
    return OnServer(form).copy(inside.translated(control.pos())) == drawn;
}

// The check box shows filled with the switch's colour, beside its mark and its caption.
bool ShowsSwitchColour(TForm& form, const QWidget& box)
{
    const QPoint inside = box.geometry().topRight() + QPoint(-6, box.height() / 2);
    return OnServer(form).pixel(inside) == qRgb(64, 128, 255);
}

bool ServerSharesMemory()
{
    return std::getenv("ZORVANTA_TEST_X_WITHOUT_SHARED_MEMORY") == nullptr;
}

} // namespace

TEST_F(OnDisplay, EveryWindowShowsOnTheServerWhatItComposesControlsIncluded)
{
    // The windows take the way to the screen that the server allows.
    EXPECT_EQ(QtWidgetOf(*Form3).Presented(), ServerSharesMemory());
    QComboBox& detail = QtWidgetOf(Form3->ComboBox1);
    QCheckBox& sound = QtWidgetOf(Form3->CheckBox1);
    const auto optionsShow = [&](const char* level, bool soundOn) {
        // Shown, whether or not the focus came back to it after another program covered it.
        return Form3->Visible() && detail.currentText() == QString::fromUtf8(level) &&
               sound.isChecked() == soundOn && ShowsControl(*Form3, detail) &&
               ShowsControl(*Form3, sound) && ShowsSwitchColour(*Form3, sound) &&
               ShowsWhatItComposes(*Form3);
    };
    TestSteps steps;
    steps
        .Then(
            "the menu", [] { return Active(*Form2) && ShowsWhatItComposes(*Form2); },
            [this] { ClickAt(*Form2, 90, 260); })
        .Then(
            "the options as they start", [&] { return optionsShow("Очень низкие", true); },
            [&] { ClickAt(*Form3, 300, 154); })
        .Then(
            "the drop-down list open", [] { return QApplication::activePopupWidget() != nullptr; },
            [this] {
                input.Key("Down");
                input.Key("Down");
                input.Key("Return");
            })
        .Then(
            "the list closed, the level chosen shown, nothing of the list left",
            [&] {
                return QApplication::activePopupWidget() == nullptr && optionsShow("Средние", true);
            },
            [this] { ClickAt(*Form3, 140, 264); })
        .Then(
            "the sound switched off and shown so", [&] { return optionsShow("Средние", false); },
            [&] {
                const QPoint at = QtWidgetOf(*Form3).mapToGlobal(QPoint(100, 120));
                input.ShowAnotherProgramOver(at.x(), at.y(), 250, 200);
            })
        .Then(
            "the controls covered", [&] { return !ShowsWhatItComposes(*Form3); },
            [this] { input.HideAnotherProgram(); })
        .Then(
            "the controls uncovered and shown again", [&] { return optionsShow("Средние", false); },
            // The switch back on, for the windows of the tests after this one.
            [this] { ClickAt(*Form3, 140, 264); })
        .Then(
            "the sound switched on again", [&] { return optionsShow("Средние", true); },
            [this] { ClickAt(*Form3, 190, 460); })
        .Then(
            "the menu again", [] { return Active(*Form2) && ShowsWhatItComposes(*Form2); },
            [this] { ClickAt(*Form2, 90, 190); })
        .Then(
            "the first help page", [] { return Active(*Form4) && ShowsWhatItComposes(*Form4); },
            [this] { ClickAt(*Form4, 330, 470); })
        .Then(
            "the second help page",
            [] { return Active(*Form4) && !Form4->HelpShowsFirst && ShowsWhatItComposes(*Form4); },
            [this] { ClickAt(*Form4, 190, 460); })
        .Then("the menu once more", [] { return Active(*Form2); });
    StartGame(steps);
    steps
        .Then(
            "the game in its window", [] { return ShowsWhatItComposes(*Form1); },
            [this] { input.Key("F11"); })
        .Then(
            "the game in full screen",
            [] {
                return Form1->FullScreen() && QtWidgetOf(*Form1).width() > 800 &&
                       ShowsWhatItComposes(*Form1);
            },
            [this] { input.Key("F11"); })
        .Then("the game in its window again", [] {
            return !Form1->FullScreen() && QtWidgetOf(*Form1).width() == 800 &&
                   ShowsWhatItComposes(*Form1);
        });
    EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
}
