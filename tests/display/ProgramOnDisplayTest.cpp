#include "tests/display/ProgramOnDisplay.h"
#include "tests/dist/InstallFixture.h"
#include "tests/screens/ProgramFixture.h"
#include "tests/support/XInput.h"

#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <set>
#include <thread>

// The real program as its own process on the test's X server: started from the build or
// from an install, found by its windows' titles, ended by signals.
namespace {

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

// An X display that takes connections and never answers them: a program that connects to it
// waits inside the toolkit's start, before the toolkit's application exists.
class SilentDisplay
{
public:
    SilentDisplay()
    {
        listening_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // X display N listens on TCP port 6000 + N; the port the system hands out is above it.
        if (bind(listening_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            listen(listening_, 1) == 0 &&
            getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            display_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000);
        }
    }
    ~SilentDisplay()
    {
        for (const int descriptor : {listening_, connected_}) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
    }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    // Empty where no port could be had.
    const std::string& Display() const { return display_; }
    // Whether a program has connected, the connection then kept open and unanswered.
    bool Connected()
    {
        if (connected_ < 0) {
            connected_ = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        }
        return connected_ >= 0;
    }

private:
    int listening_ = -1;
    int connected_ = -1;
    std::string display_;
};

// Waits, looking often, until the process catches the signal: from then on its main runs.
bool CatchesSignal(qint64 pid, int signal)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (HandlingOf(pid, signal) != SignalHandling::Caught) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Looked at again at once: the moments the signals aim at are milliseconds apart.
        std::this_thread::yield();
    }
    return true;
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

// Each signal that asks the program to end ends it with the shell's status for it, whenever
// it comes: while the program waits for its display to answer, before the toolkit's
// application exists; about 5 ms and 50 ms after it started (just after main began, while the
// toolkit starts or while the windows are made, as the machine's speed decides); and with the
// menu shown, through the program's normal path. Before main runs nothing can catch it, so the
// early signals wait until the program does.
TEST(ProgramOnDisplay, TermIntAndHupEndTheProgramWithTheShellsStatusFromItsFirstMoment)
{
    enum class Moment { DisplaySilent, AfterStart, MenuShown };
    struct Case
    {
        const char* what;
        Moment moment;
        std::chrono::milliseconds after;
    };
    const Case moments[] = {
        {"while the display does not answer", Moment::DisplaySilent, {}},
        {"about 5 ms after the start", Moment::AfterStart, std::chrono::milliseconds(5)},
        {"about 50 ms after the start", Moment::AfterStart, std::chrono::milliseconds(50)},
        {"with the menu shown", Moment::MenuShown, {}},
    };
    const struct
    {
        int signal;
        int status;
    } endings[] = {{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}};
    XInput input;
    for (const Case& c : moments) {
        for (const auto& s : endings) {
            SCOPED_TRACE(std::string(c.what) + ", signal " + std::to_string(s.signal));
            SilentDisplay silent;
            QProcessEnvironment environment = OnThisDisplay();
            if (c.moment == Moment::DisplaySilent) {
                ASSERT_FALSE(silent.Display().empty());
                environment.insert(QStringLiteral("DISPLAY"),
                                   QString::fromStdString(silent.Display()));
            }
            LaunchedProgram program(ProgramFile(), {}, {environment});
            ASSERT_TRUE(program.Started());
            const auto started = std::chrono::steady_clock::now();
            switch (c.moment) {
            case Moment::DisplaySilent:
                ASSERT_TRUE(QTest::qWaitFor([&] { return silent.Connected(); }, 20000));
                break;
            case Moment::AfterStart:
                ASSERT_TRUE(CatchesSignal(program.Pid(), s.signal)) << program.Said();
                // Aims the signal at its moment; a program slower to reach main takes it later.
                std::this_thread::sleep_until(started + c.after);
                break;
            case Moment::MenuShown:
                ASSERT_TRUE(WaitForWindow(input, "Меню").has_value()) << program.Said();
                break;
            }

            const ProgramEnd end = program.EndWith(s.signal);
            EXPECT_TRUE(end.ended);
            EXPECT_TRUE(end.exitedNormally);
            EXPECT_EQ(end.status, s.status);
        }
    }
}
