/*
 * Drives an X server for a test by two routes. Keyboard, mouse, layout and minimise requests run a
 * command line tool as a child process, while close requests, focus, stacking and window facts go
 * over the object's own Xlib connection. Run waits for its tool to end, so such steps happen in
 * call order; Tap leaves its tool running and notes it in tapping_, which the next tool or the
 * destructor settles first. Failures to connect or to run a tool become test failures rather than
 * exceptions, and without a connection the Xlib methods return early with an empty or neutral
 * answer.
 */
#include "tests/support/XInput.h"

#include "tests/support/ChildProcess.h"

// Before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A tool such as xdotool ends in milliseconds; a loaded machine gets much longer.
constexpr auto ToolDeadline = std::chrono::seconds(30);

std::string Joined(const std::vector<std::string>& command)
{
    std::string text;
    for (const auto& word : command) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// Asking about a window that has just gone is a normal race here, not a reason to end the
// test program, which is what Xlib does by default.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

// An empty name falls back to DISPLAY, and stays empty if that is unset too. The name is kept
// because Spawn hands it to each tool.
XInput::XInput(const std::string& display)
    : display_(display.empty() && std::getenv("DISPLAY") ? std::getenv("DISPLAY") : display)
{
    // The handler belongs to the whole process, so it also covers other Xlib connections of the
    // test program. Calls on a vanished window then return a failure value, which the methods
    // below check.
    XSetErrorHandler(&IgnoreXError);
    connection_ = XOpenDisplay(display_.c_str());
    if (connection_ == nullptr) {
        ADD_FAILURE() << "cannot open the X display " << display_;
    }
}

XInput::~XInput()
{
    // Reaps a last tap, so that its failure is still reported and no child is left behind.
    WaitForTheTapping();
    if (connection_ != nullptr) {
        XCloseDisplay(connection_);
    }
}

pid_t XInput::Spawn(const std::vector<std::string>& command)
{
    // The array borrows the words of the command, which outlive the spawn call; the null pointer
    // ends the list.
    std::vector<char*> argv;
    for (const auto& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    // The same environment with DISPLAY naming this server.
    const std::string displayVariable = "DISPLAY=" + display_;
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // The eight characters compared include the equals sign, so a variable whose name merely
        // begins with DISPLAY is kept.
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0) {
            envp.push_back(*variable);
        }
    }
    envp.push_back(const_cast<char*>(displayVariable.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    // The tool is looked up on PATH. A failure is reported here and returns 0, which Wait skips,
    // so it is not reported twice.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot run " << Joined(command);
        return 0;
    }
    return pid;
}

void XInput::Wait(pid_t pid, const std::vector<std::string>& command)
{
    if (pid == 0) {
        return;
    }
    // A child lost track of leaves the status as it is: not a clean exit.
    int status = -1;
    if (!ReapChild(pid, ToolDeadline, &status)) {
        // A tool that hangs is killed and then reaped with a blocking wait, so it cannot send
        // further events into later steps.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << Joined(command) << " did not end within 30 seconds";
        return;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << Joined(command) << " failed";
    }
}

void XInput::Run(const std::vector<std::string>& command)
{
    // A tap's release may still be on its way; waiting for it keeps its events ahead of this
    // command's.
    WaitForTheTapping();
    Wait(Spawn(command), command);
}

void XInput::WaitForTheTapping()
{
    for (const auto& [pid, command] : tapping_) {
        Wait(pid, command);
    }
    tapping_.clear();
}

void XInput::Tap(const std::string& keys)
{
    // Two quick taps must not overlap, so the earlier one ends first and tapping_ holds at most
    // one entry.
    WaitForTheTapping();
    const std::vector<std::string> command = {"xdotool", "key", keys};
    tapping_.emplace_back(Spawn(command), command);
}

void XInput::Key(const std::string& keys)
{
    Run({"xdotool", "key", keys});
}

void XInput::KeyDown(const std::string& keys)
{
    Run({"xdotool", "keydown", keys});
}

void XInput::KeyUp(const std::string& keys)
{
    Run({"xdotool", "keyup", keys});
}

// The whole text is one tool run, so it has to be typed within ToolDeadline.
void XInput::Type(const std::string& text)
{
    Run({"xdotool", "type", text});
}

// Moving and clicking are one xdotool run, in that order: Click(10, 20) runs "xdotool mousemove 10
// 20 click 1".
void XInput::Click(int screenX, int screenY, int button)
{
    Run({"xdotool", "mousemove", std::to_string(screenX), std::to_string(screenY), "click",
         std::to_string(button)});
}

void XInput::ButtonDown(int screenX, int screenY, int button)
{
    Run({"xdotool", "mousemove", std::to_string(screenX), std::to_string(screenY), "mousedown",
         std::to_string(button)});
}

void XInput::ButtonUp(int button)
{
    Run({"xdotool", "mouseup", std::to_string(button)});
}

void XInput::MoveTo(int screenX, int screenY)
{
    Run({"xdotool", "mousemove", std::to_string(screenX), std::to_string(screenY)});
}

// Returns 0 when the name is unknown or no key of the current keyboard gives it.
unsigned XInput::KeyCode(const std::string& key)
{
    if (connection_ == nullptr) {
        return 0;
    }
    return XKeysymToKeycode(connection_, XStringToKeysym(key.c_str()));
}

void XInput::SetLayout(const std::string& layout)
{
    Run({"setxkbmap", "-display", display_, layout});
}

void XInput::PressCloseButton(unsigned long window)
{
    if (connection_ == nullptr) {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    XSendEvent(connection_, window, False, NoEventMask, &event);
    XSync(connection_, False);
}

void XInput::FocusAnotherProgram()
{
    if (connection_ == nullptr) {
        return;
    }
    if (otherProgram_ == 0) {
        const Window root = DefaultRootWindow(connection_);
        otherProgram_ = XCreateSimpleWindow(connection_, root, 0, 0, 100, 100, 0, 0, 0);
        // Selected before the window is mapped; otherwise MapNotify would not be sent here and the
        // loop below would wait forever.
        XSelectInput(connection_, otherProgram_, StructureNotifyMask);
        XMapRaised(connection_, otherProgram_);
        // The focus can go only to a window that is mapped.
        XEvent event;
        do {
            XWindowEvent(connection_, otherProgram_, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
    }
    XSetInputFocus(connection_, otherProgram_, RevertToParent, CurrentTime);
    XSync(connection_, False);
}

void XInput::ShowAnotherProgramOver(int screenX, int screenY, int width, int height)
{
    // Creates and maps the window if there is none yet, so otherProgram_ is valid for the calls
    // below whenever there is a connection.
    FocusAnotherProgram();
    if (connection_ == nullptr) {
        return;
    }
    XMoveResizeWindow(connection_, otherProgram_, screenX, screenY, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XRaiseWindow(connection_, otherProgram_);
    XSync(connection_, False);
}

void XInput::HideAnotherProgram()
{
    if (connection_ == nullptr || otherProgram_ == 0) {
        return;
    }
    // Made again when a test next shows or focuses it.
    XDestroyWindow(connection_, otherProgram_);
    otherProgram_ = 0;
    XSync(connection_, False);
}

void XInput::Minimise(unsigned long window)
{
    Run({"xdotool", "windowminimize", std::to_string(window)});
}

// A window that has gone leaves the defaults: not viewable, zero sizes and an empty title.
XInput::WindowFacts XInput::Facts(unsigned long window)
{
    WindowFacts facts;
    if (connection_ == nullptr) {
        return facts;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(connection_, window, &attributes) != 0) {
        facts.Viewable = attributes.map_state == IsViewable;
        // The attributes give a position relative to the parent, which may be a frame; translating
        // the window's own origin to the root gives screen coordinates.
        Window child;
        XTranslateCoordinates(connection_, window, attributes.root, 0, 0, &facts.X, &facts.Y,
                              &child);
        facts.Width = attributes.width;
        facts.Height = attributes.height;
    }
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(connection_, window, &hints, &supplied) != 0) {
        // A limit counts only if its flag is set; otherwise the facts keep 0, meaning none was
        // given.
        if (hints.flags & PMinSize) {
            facts.MinWidth = hints.min_width;
            facts.MinHeight = hints.min_height;
        }
        if (hints.flags & PMaxSize) {
            facts.MaxWidth = hints.max_width;
            facts.MaxHeight = hints.max_height;
        }
    }
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* title = nullptr;
    // The length is in units of four bytes, so at most 4096 bytes of the title are read. A window
    // without this property keeps an empty title.
    if (XGetWindowProperty(connection_, window, XInternAtom(connection_, "_NET_WM_NAME", False), 0,
                           1024, False, XInternAtom(connection_, "UTF8_STRING", False), &type,
                           &format, &items, &after, &title) == Success &&
        title != nullptr) {
        facts.Title.assign(reinterpret_cast<char*>(title), items);
        XFree(title);
    }
    return facts;
}

// Can also return the X values None (0) or PointerRoot (1), which name no window.
unsigned long XInput::FocusedWindow()
{
    if (connection_ == nullptr) {
        return 0;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(connection_, &focus, &revert);
    return focus;
}

std::vector<unsigned long> XInput::ViewableStack()
{
    std::vector<unsigned long> stack;
    if (connection_ == nullptr) {
        return stack;
    }
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children,
                   &count) == 0) {
        return stack;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // The server lists children from bottom to top, and this filter keeps that order. A window
        // destroyed since the query fails here and is left out.
        if (XGetWindowAttributes(connection_, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            stack.push_back(children[i]);
        }
    }
    XFree(children);
    return stack;
}

// Climbs from parent to parent until the next one is the root: for a client inside a frame on the
// root it returns the frame. If a window disappears on the way, the last one reached is returned.
unsigned long XInput::TopLevel(unsigned long window)
{
    if (connection_ == nullptr) {
        return window;
    }
    while (true) {
        Window root, parent;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(connection_, window, &root, &parent, &children, &count) == 0) {
            return window;
        }
        if (children != nullptr) {
            XFree(children);
        }
        // The root itself has no parent, so it is returned as it is.
        if (parent == root || parent == 0) {
            return window;
        }
        window = parent;
    }
}

bool XInput::StandsAbove(unsigned long upper, unsigned long lower)
{
    const std::vector<unsigned long> stack = ViewableStack();
    const auto at = [&stack](unsigned long window) {
        return std::find(stack.begin(), stack.end(), window);
    };
    const auto upperAt = at(TopLevel(upper));
    const auto lowerAt = at(TopLevel(lower));
    // Both positions come from one snapshot, where a later place is higher: in a stack of A, B, C,
    // C stands above A. If either window is not shown the answer is false both ways round, so
    // false alone does not prove the reverse order.
    return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
}
