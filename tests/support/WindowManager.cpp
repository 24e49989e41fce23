#include "tests/support/WindowManager.h"

#include "tests/support/ChildProcess.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Openbox takes the screen in well under a second; a loaded machine gets much longer.
constexpr auto StartDeadline = std::chrono::seconds(30);
constexpr const char* Settings = "/etc/xdg/openbox/rc.xml";

// A window manager owns the selection WM_S0 while it manages screen 0. The owner is not
// identified, so a window manager already on the display would end the wait in Start at once.
bool Managed(Display* connection)
{
    return XGetSelectionOwner(connection, XInternAtom(connection, "WM_S0", False)) != None;
}

// Whether the window manager has put a window of ours in a frame of its own: it takes on the
// windows that appear from then on, as it did not while it was still starting.
bool Framed(Display* connection, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection, window, &root, &parent, &children, &count) == 0) {
        return false;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return parent != root;
}

} // namespace

std::unique_ptr<WindowManager> WindowManager::Start(const std::string& display, std::string& whyNot)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        whyNot = "cannot open the X display " + display;
        return nullptr;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        XCloseDisplay(connection);
        whyNot = "cannot start a process for openbox";
        return nullptr;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(1);
        }
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        closefrom(STDERR_FILENO + 1);
        setenv("DISPLAY", display.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", "--config-file", Settings,
               static_cast<char*>(nullptr));
        _exit(127);
    }

    const auto giveUp = std::chrono::steady_clock::now() + StartDeadline;
    int status = 0;
    // It owns the screen before it has done starting, and a window shown in between may be left
    // without the focus: it has started once it frames a window of its own accord.
    const Window probe =
        XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(connection, probe);
    XSync(connection, False);
    while (!Managed(connection) || !Framed(connection, probe)) {
        if (ReapChild(pid, std::chrono::milliseconds(20), &status)) {
            XCloseDisplay(connection);
            whyNot = WIFEXITED(status) && WEXITSTATUS(status) == 127
                         ? "openbox is not installed (Debian package openbox)"
                         : "openbox stopped before it managed the screen";
            return nullptr;
        }
        if (std::chrono::steady_clock::now() > giveUp) {
            XCloseDisplay(connection);
            StopChild(pid);
            whyNot = "openbox did not manage the screen within 30 seconds";
            return nullptr;
        }
    }
    XDestroyWindow(connection, probe);
    XCloseDisplay(connection);
    return std::unique_ptr<WindowManager>(new WindowManager(pid));
}

WindowManager::~WindowManager()
{
    StopChild(pid_);
}
