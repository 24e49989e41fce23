#include "platform/qt/ToolkitMessages.h"

#include "platform/ErrorLines.h"

#include <QGuiApplication>
#include <QString>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Where the messages that are not ours to handle go; the toolkit's default when nothing
// else was installed.
QtMessageHandler passOn = nullptr;
// The toolkit's connection to the X server, once the display is open there.
xcb_connection_t* xConnection = nullptr;
// The loss of the display is said once, whoever finds it first.
std::atomic_flag lossSaid = ATOMIC_FLAG_INIT;

void SayDisplayLost()
{
    if (lossSaid.test_and_set()) {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const std::string named =
        display == nullptr || *display == 0 ? "" : " \"" + std::string(display) + "\"";
    WriteErrorLine("lost the connection to the X display" + named +
                   ": the X server has ended or cut the program off");
}

void HandleToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    // What the toolkit says of the X server once it is gone (a failed shared image, the broken
    // connection) is the one loss of the display.
    if (text.startsWith(QLatin1String("The X11 connection broke"))) {
        SayDisplayLost();
        // The toolkit would end the program with exit(), whose handlers and destructors still
        // ask things of the display that is gone.
        _exit(1);
    }
    if (xConnection != nullptr && xcb_connection_has_error(xConnection) != 0) {
        SayDisplayLost();
        return;
    }
    passOn(type, context, text);
}

// Qt's X platform opens Xlib beside its own connection, and Xlib may be the first to find the
// server gone; it would print its own lines and end the program. It must not return.
int HandleLostXlibConnection(Display* /*display*/)
{
    SayDisplayLost();
    // Nothing more may be asked of the display on the way out, as destructors would.
    _exit(1);
}

} // namespace

ToolkitMessages::ToolkitMessages() : previous_(qInstallMessageHandler(&HandleToolkitMessage))
{
    passOn = previous_;
}

void ToolkitMessages::DisplayOpened()
{
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    if (x11 == nullptr) {
        return;
    }
    xConnection = x11->connection();
    // The toolkit sets Xlib's handler as it opens the display; this one replaces it.
    XSetIOErrorHandler(&HandleLostXlibConnection);
}

ToolkitMessages::~ToolkitMessages()
{
    qInstallMessageHandler(previous_);
    passOn = previous_;
    xConnection = nullptr;
}
