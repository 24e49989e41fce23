#include "tests/display/DisplayFixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

namespace {

// Whether every pixel of the box, read back from the X server's screen, is the one the box
// paints there: nothing stands over any part of it. Without a window manager boxes have no
// frame, so a box over another shows as a grey patch over the other's text; only the pixels
// tell which is above.
bool ShownWhole(QWidget& box)
{
    const QPoint onScreen = box.mapToGlobal(QPoint(0, 0));
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, onScreen.x(), onScreen.y(), box.width(), box.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage painted = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !painted.isNull() && shown == painted;
}

// The box stands above each of the windows below, holds the keys and shows whole.
bool InFront(XInput& input, QWidget& box, std::initializer_list<const QWidget*> below)
{
    for (const QWidget* window : below) {
        if (!input.StandsAbove(box.winId(), window->winId())) {
            return false;
        }
    }
    return input.FocusedWindow() == box.winId() && ShownWhole(box);
}

// How the player answers the defeat message that opened over the return question, and, where
// that leaves the question open, how the question is answered next.
struct Ending
{
    const char* way;
    // The key that answers the message, or null for its close button.
    const char* messageKey;
    // The key that answers the question, once it is back in front; null where it is gone.
    const char* questionKey;
    bool toMenu;
};
constexpr Ending kEndings[] = {
    {"Enter on the message", "Return", nullptr, true},
    {"Esc on the message", "Escape", nullptr, true},
    // The message's close button halts the game, with the question still open over it.
    {"the message's close button, then Yes", nullptr, "Return", true},
    {"the message's close button, then No", nullptr, "Escape", false},
};

} // namespace

TEST_P(OnEachDesktop, ADefeatUnderTheQuestionShowsItsMessageAboveTheQuestion)
{
    // The game runs on under the return question, and the defeat that comes meanwhile opens its
    // message over the question: the message stands above it, whole, and takes the keys; once
    // it is gone, the question it covered is in front again and answers.
    for (const Ending& ending : kEndings) {
        QPointer<QMessageBox> question;
        QPointer<QMessageBox> message;
        TestSteps steps;
        StartGame(steps);
        steps
            .Then(
                std::string(ending.way) + ": the game", [] { return true; },
                [this] { input.Key("Escape"); })
            .Then(
                "the question", [&] { return (question = ActiveBox(ReturnQuestion)) != nullptr; },
                [] { LoseAtTheNextTick(); })
            .Then("the defeat message",
                  [&] { return (message = ActiveBox(DefeatMessage)) != nullptr; })
            .Then(
                "the defeat message whole above the question, with the keys",
                [&] {
                    return message != nullptr && question != nullptr && question->isVisible() &&
                           InFront(input, *message, {question, &QtWidgetOf(*Form1)});
                },
                [&] {
                    if (ending.messageKey != nullptr) {
                        input.Key(ending.messageKey);
                    } else {
                        input.PressCloseButton(message->winId());
                    }
                });
        if (ending.questionKey != nullptr) {
            steps.Then(
                "the question whole in front of the halted game",
                [&] {
                    return message == nullptr && question != nullptr &&
                           ActiveBox(ReturnQuestion) == question && !Form1->Timer1.Enabled() &&
                           InFront(input, *question, {&QtWidgetOf(*Form1)});
                },
                [&] { input.Key(ending.questionKey); });
        }
        if (ending.toMenu) {
            steps.Then("the menu with no box left",
                       [] { return !DialogOpen() && Active(*Form2) && !Form1->Visible(); });
        } else {
            // The game stays halted; Esc and Yes lead to the menu as ever.
            steps
                .Then(
                    "the halted game with the focus and no box left",
                    [] { return !DialogOpen() && Active(*Form1) && !Form1->Timer1.Enabled(); },
                    [this] { input.Key("Escape"); })
                .Then(
                    "the question over the halted game",
                    [] { return ActiveBox(ReturnQuestion) != nullptr; },
                    [this] { input.Key("Return"); })
                .Then("the menu", [] { return !DialogOpen() && Active(*Form2); });
        }
        EXPECT_TRUE(steps.RunToEnd()) << steps.Failure();
    }
}

// Each desktop shows in CTest under its name, which PrintTo gives.
INSTANTIATE_TEST_SUITE_P(Desktops, OnEachDesktop, ::testing::ValuesIn(kDesktops));
