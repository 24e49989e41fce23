#include "tests/dist/InstallFixture.h"
#include "tests/screens/ProgramFixture.h"
#include "tests/support/XInput.h"

#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <optional>
#include <set>

// The real program as its own process on the test's X server: started from the build or
// from an install, found by its windows' titles, ended by signals.
namespace {

QProcessEnvironment OnThisDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    return environment;
}

// The shown top-level window with this title, once there is one within the deadline.
std::optional<unsigned long> WaitForWindow(XInput& input, const std::string& title)
{
    std::optional<unsigned long> found;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (unsigned long window : input.ViewableStack()) {
                if (input.Facts(window).Title == title) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        30000);
    return shown ? found : std::nullopt;
}

bool AnyWindowTitled(XInput& input, const std::string& title)
{
    for (unsigned long window : input.ViewableStack()) {
        if (input.Facts(window).Title == title) {
            return true;
        }
    }
    return false;
}

// The icon sizes a window offers the desktop: _NET_WM_ICON holds, for each size, its width,
// its height and then its pixels.
std::set<int> IconSizes(const std::string& display, unsigned long window)
{
    std::set<int> sizes;
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return sizes;
    }
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(connection, window, XInternAtom(connection, "_NET_WM_ICON", False), 0,
                           1L << 24, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long at = 0; at + 2 <= items;) {
            const unsigned long width = values[at];
            const unsigned long height = values[at + 1];
            if (width == height) {
                sizes.insert(static_cast<int>(width));
            }
            at += 2 + width * height;
        }
        XFree(data);
    }
    XCloseDisplay(connection);
    return sizes;
}

} // namespace

class InstalledOnDisplay : public Installed
{
protected:
    XInput input;
};

// Started from the root folder, far from any data, the installed program finds its data
// beside itself: the menu shows, with no error box before it, and carries the game's icon.
TEST_F(InstalledOnDisplay, RunsFromAnotherFolderAndShowsItsMenuWithItsIcon)
{
    LaunchedProgram program(Q(Prefix() / "bin/zorvanta"), {}, {OnThisDisplay(), "/"});
    ASSERT_TRUE(program.Started());

    const std::optional<unsigned long> menu = WaitForWindow(input, "Меню");
    ASSERT_TRUE(menu.has_value()) << program.Said();
    EXPECT_FALSE(AnyWindowTitled(input, "Error"));
    const XInput::WindowFacts facts = input.Facts(*menu);
    EXPECT_EQ(facts.Width, 400);
    EXPECT_EQ(facts.Height, 500);
    EXPECT_EQ(IconSizes(input.Display(), *menu), (std::set<int>{16, 32, 48, 64, 128, 256}));

    const ProgramEnd end = program.EndWith(SIGTERM);
    EXPECT_TRUE(end.ended);
    EXPECT_TRUE(end.exitedNormally);
    EXPECT_EQ(end.status, 143);
}

// A signal while one of the program's modal dialogs waits for an answer ends the dialog and
// the program through its normal path: the return question over a running game with its
// music, and an error box of the start-up.
TEST(ProgramOnDisplay, ASignalEndsTheProgramWhileADialogIsOpen)
{
    struct Case
    {
        const char* what;
        int signal;
        int status;
        bool inGame;
    };
    const Case cases[] = {
        {"SIGTERM under the return question", SIGTERM, 143, true},
        {"SIGINT under the return question", SIGINT, 130, true},
        {"SIGTERM under a start-up error box", SIGTERM, 143, false},
    };
    XInput input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        CopyDataWithout(folder, c.inGame ? std::initializer_list<const char*>{}
                                         : std::initializer_list<const char*>{"data/menu/ufo.bmp"});
        LaunchedProgram program(ProgramFile(), {}, {OnThisDisplay(), folder.Path()});
        ASSERT_TRUE(program.Started());

        std::optional<unsigned long> dialog;
        if (c.inGame) {
            const std::optional<unsigned long> menu = WaitForWindow(input, "Меню");
            ASSERT_TRUE(menu.has_value());
            const XInput::WindowFacts facts = input.Facts(*menu);
            input.Click(facts.X + 90, facts.Y + 100);
            const std::optional<unsigned long> game = WaitForWindow(input, "Zorvanta: ИГРА");
            ASSERT_TRUE(game.has_value());
            ASSERT_TRUE(QTest::qWaitFor([&] { return input.FocusedWindow() == *game; }, 30000));
            input.Key("Escape");
            dialog = WaitForWindow(input, "Confirm");
        } else {
            dialog = WaitForWindow(input, "Error");
        }
        ASSERT_TRUE(dialog.has_value());

        const ProgramEnd end = program.EndWith(c.signal);
        EXPECT_TRUE(end.ended);
        EXPECT_TRUE(end.exitedNormally);
        EXPECT_EQ(end.status, c.status);
    }
}
