#include "tests/display/ProgramOnDisplay.h"
#include "tests/support/ProgramLauncher.h"
#include "tests/support/TestSteps.h"
#include "tests/support/XInput.h"
#include "tests/support/XServer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The real program as its own process, heard on standard error: whatever a player does, and
// even when the display goes, it says nothing there but its own lines.
namespace {

// As a root shell or a container starts it, with no XDG_RUNTIME_DIR, on which the toolkit has
// a word of its own to say.
QProcessEnvironment WithoutRuntimeFolder(QProcessEnvironment environment)
{
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return environment;
}

// The lines of what the program said that are not its own "zorvanta: ..." lines.
std::string LinesNotOurs(const std::string& said)
{
    std::istringstream lines(said);
    std::string others;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("zorvanta: ", 0) != 0) {
            others += line + '\n';
        }
    }
    return others;
}

// What a rectangle of a window shows on the server.
QImage Shown(unsigned long window, int x, int y, int width, int height)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(window, x, y, width, height)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A picture of one colour: a window not yet drawn.
bool Plain(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != picture.pixel(0, 0)) {
                return false;
            }
        }
    }
    return true;
}

// Points of the windows' client areas, inside the places that act on a click.
struct Point
{
    int x, y;
};
constexpr Point MenuStart{90, 100};
constexpr Point MenuHelp{90, 190};
constexpr Point MenuOptions{90, 260};
constexpr Point MenuExit{90, 480};
constexpr Point BackMark{190, 460};
constexpr Point NextHelpPage{330, 470};
constexpr Point InTheArena{600, 200};
// The options' controls, as the window places them; the detail box opens its list from the
// arrow at its right end (the rest of it is a field to type in).
constexpr QRect DetailBox{112, 136, 201, 37};
constexpr Point DetailArrow{DetailBox.right() - 8, DetailBox.center().y()};
constexpr QRect SoundSwitch{128, 248, 121, 33};

} // namespace

// A player's whole round: the options changed, the help read, a game played with every control
// and its questions answered both ways, a game lost, and the exit. Each state is waited for
// where the player sees it, on the server; at the end the program has said nothing on
// standard error but its own lines.
TEST(ProgramVoiceOnDisplay, AWholeRoundOfPlaySaysNothingButTheProgramsOwnLines)
{
    LaunchedProgram program(ProgramFile(), {}, {WithoutRuntimeFolder(OnThisDisplay())});
    ASSERT_TRUE(program.Started()) << program.Said();
    XInput input;

    // The one window shown, found by its title, is the one the next action works in.
    unsigned long window = 0;
    const auto shownAlone = [&](const std::string& title) {
        const std::vector<unsigned long> stack = input.ViewableStack();
        if (stack.size() != 1 || input.Facts(stack.front()).Title != title) {
            return false;
        }
        window = stack.front();
        return true;
    };
    const auto focusedAlone = [&](const std::string& title) {
        return shownAlone(title) && input.FocusedWindow() == window;
    };
    // A box over the game, holding the keyboard focus.
    const auto boxAsking = [&](const std::string& title) {
        const std::optional<unsigned long> box = WindowTitled(input, title);
        return box.has_value() && input.FocusedWindow() == *box;
    };
    const auto screenPoint = [&](Point at) {
        const XInput::WindowFacts facts = input.Facts(window);
        return Point{facts.X + at.x, facts.Y + at.y};
    };
    const auto click = [&](Point at, int button = 1) {
        const Point on = screenPoint(at);
        input.Click(on.x, on.y, button);
    };
    const auto shown = [&](const QRect& area) {
        return Shown(window, area.x(), area.y(), area.width(), area.height());
    };
    const auto sized = [&](int width, int height) {
        const XInput::WindowFacts facts = input.Facts(window);
        return facts.Viewable && facts.Width == width && facts.Height == height;
    };
    const QRect wholeSmallWindow(0, 0, 400, 500);
    QImage before;

    // A defeat takes the waves some seconds to bring about.
    TestSteps steps(std::chrono::seconds(60));
    steps
        .Then(
            "the menu", [&] { return shownAlone("Меню"); }, [&] { click(MenuOptions); })
        .Then(
            "the options", [&] { return shownAlone("Опции"); },
            [&] {
                before = shown(DetailBox);
                click(DetailArrow);
            })
        .Then(
            "the list of explosion levels open over the options",
            [&] { return input.ViewableStack().size() == 2; },
            [&] {
                input.Key("Down");
                input.Key("Return");
            })
        .Then(
            "another level chosen and the list closed",
            [&] { return shownAlone("Опции") && shown(DetailBox) != before; },
            [&] {
                before = shown(SoundSwitch);
                click({SoundSwitch.center().x(), SoundSwitch.center().y()});
            })
        .Then(
            "the sound switched", [&] { return shown(SoundSwitch) != before; },
            [&] { click(BackMark); })
        .Then(
            "the menu after the options", [&] { return shownAlone("Меню"); },
            [&] { click(MenuHelp); })
        .Then(
            "the first help page",
            [&] {
                if (!shownAlone("Помощь")) {
                    return false;
                }
                before = shown(wholeSmallWindow);
                return !Plain(before);
            },
            [&] { click(NextHelpPage); })
        .Then(
            "the second help page",
            [&] {
                const QImage page = shown(wholeSmallWindow);
                return page != before && !Plain(page);
            },
            [&] { click(BackMark); })
        .Then(
            "the menu after the help", [&] { return shownAlone("Меню"); },
            [&] { click(MenuStart); })
        .Then(
            "the game with the focus", [&] { return focusedAlone("Zorvanta: ИГРА"); },
            [&] {
                before = shown({0, 0, 800, 600});
                const Point on = screenPoint(InTheArena);
                input.ButtonDown(on.x, on.y, 1);
            })
        .Then(
            "the game going on under fire",
            [&] {
                return shown({0, 0, 800, 600}) != before;
            },
            [&] {
                click(InTheArena, 3);
                input.ButtonUp(1);
                input.Key("p");
            })
        .Then(
            "the pause", [&] { return shownAlone("Zorvanta: ПАУЗА"); }, [&] { input.Key("p"); })
        .Then(
            "the game resumed", [&] { return shownAlone("Zorvanta: ИГРА"); },
            [&] { input.Key("F11"); })
        .Then(
            "the game on the whole screen", [&] { return sized(1280, 1024); },
            [&] { input.Key("F11"); })
        .Then(
            "the game in its window again", [&] { return sized(800, 600); },
            [&] { input.Key("Escape"); })
        .Then(
            "the return question", [&] { return boxAsking("Confirm"); },
            [&] { input.Key("Escape"); })
        .Then(
            "the game after No", [&] { return focusedAlone("Zorvanta: ИГРА"); },
            [&] { input.Key("Escape"); })
        .Then(
            "the return question again", [&] { return boxAsking("Confirm"); },
            [&] { input.Key("Return"); })
        .Then(
            "the menu after Yes", [&] { return shownAlone("Меню"); }, [&] { click(MenuStart); })
        // The ship stands still, and the waves close in on it until its health is gone.
        .Then("a new game", [&] { return focusedAlone("Zorvanta: ИГРА"); })
        .Then(
            "the defeat message", [&] { return boxAsking("Warning"); },
            [&] { input.Key("Return"); })
        .Then(
            "the menu after the defeat",
            [&] {
                // Enemies that strike in the same tick bring a message each once the health
                // is below zero: each is answered as the first was.
                if (boxAsking("Warning")) {
                    input.Key("Return");
                    return false;
                }
                return shownAlone("Меню");
            },
            [&] { click(MenuExit); });
    ASSERT_TRUE(steps.RunToEnd()) << steps.Failure() << "\n" << program.Said();

    const ProgramEnd end = program.WaitForEnd(30000);
    EXPECT_TRUE(end.ended);
    EXPECT_TRUE(end.exitedNormally);
    EXPECT_EQ(end.status, 0);
    const std::string notOurs = LinesNotOurs(program.Said());
    EXPECT_TRUE(notOurs.empty()) << "said besides its own lines:\n" << notOurs;
}

// The X server going away, at the menu or in a game: the program ends at once with a failure
// status and its own line that names the display it lost, and nothing else.
TEST(ProgramVoiceOnDisplay, LosingTheXServerEndsTheProgramWithItsOwnLine)
{
    struct Case
    {
        const char* where;
        bool inGame;
    };
    const Case cases[] = {{"at the menu", false}, {"in a game", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::string whyNot;
        std::unique_ptr<XServer> server = XServer::Start(whyNot);
        ASSERT_NE(server, nullptr) << whyNot;
        const std::string display = server->Display();
        QProcessEnvironment environment = WithoutRuntimeFolder(OnThisDisplay());
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
        LaunchedProgram program(ProgramFile(), {}, {environment});
        ASSERT_TRUE(program.Started()) << program.Said();
        {
            // Its connection goes before the server does: Xlib ends a program whose server
            // is gone.
            XInput input(display);
            const std::optional<unsigned long> menu = WaitForWindow(input, "Меню");
            ASSERT_TRUE(menu.has_value()) << program.Said();
            if (c.inGame) {
                const XInput::WindowFacts facts = input.Facts(*menu);
                input.Click(facts.X + MenuStart.x, facts.Y + MenuStart.y);
                ASSERT_TRUE(WaitForWindow(input, "Zorvanta: ИГРА").has_value()) << program.Said();
            }
        }

        server.reset();
        const ProgramEnd end = program.WaitForEnd(30000);
        EXPECT_TRUE(end.ended);
        EXPECT_TRUE(end.exitedNormally);
        EXPECT_NE(end.status, 0);
        const std::string said = program.Said();
        const std::string notOurs = LinesNotOurs(said);
        EXPECT_TRUE(notOurs.empty()) << "said besides its own lines:\n" << notOurs;
        const std::string lost = "zorvanta: lost the connection to the X display \"" + display;
        EXPECT_TRUE(said.find(lost) != std::string::npos) << said;
    }
}
