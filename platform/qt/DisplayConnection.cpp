#include "platform/qt/DisplayConnection.h"

#include "platform/ErrorLines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A message the toolkit gave while it started, kept until it is known whether it started.
// The context's names are the toolkit's string literals, which live as long as the program.
struct HeldMessage
{
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct StartingToolkit
{
    std::vector<HeldMessage> held;
};
StartingToolkit* starting = nullptr;

bool Said(const std::vector<HeldMessage>& held, const char* words)
{
    return std::any_of(held.begin(), held.end(), [&](const HeldMessage& message) {
        return message.text.contains(QLatin1String(words));
    });
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string FirstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).toStdString();
}

// The toolkit tries the Wayland display when WAYLAND_DISPLAY is set and the X display after
// it; a player on either needs to hear about both.
std::string WhyNoWindows(const StartingToolkit& toolkit, const QString& fatal)
{
    const bool waylandRefused = Said(toolkit.held, "Failed to create wl_display");
    const bool xRefused = Said(toolkit.held, "could not connect to display");
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    const std::string x = Variable("DISPLAY");
    // A Wayland display named while the toolkit has no plugin for Wayland goes unused.
    const bool waylandPluginMissing =
        !wayland.empty() && Said(toolkit.held, "Could not find the Qt platform plugin \"wayland\"");
    std::string advice = "; start the game from your desktop, or set WAYLAND_DISPLAY or DISPLAY";
    if (waylandPluginMissing) {
        advice = "; install the package qt6-wayland, which has it, or set DISPLAY to an X display";
    }
    if ((waylandRefused || xRefused) && wayland.empty() && x.empty()) {
        return "no display: neither WAYLAND_DISPLAY nor DISPLAY is set" + advice;
    }
    std::vector<std::string> reasons;
    if (waylandPluginMissing) {
        reasons.push_back("Qt's Wayland plugin is missing, so the Wayland display \"" + wayland +
                          "\" cannot be used");
    }
    if (waylandRefused) {
        reasons.push_back("cannot connect to the Wayland display \"" +
                          (wayland.empty() ? std::string("wayland-0") : wayland) + "\"");
    }
    if (xRefused) {
        reasons.push_back(x.empty() ? std::string("DISPLAY is not set")
                                    : "cannot open the display \"" + x + "\"");
    }
    if (!reasons.empty()) {
        std::string why = "no display: " + reasons.front();
        for (std::size_t i = 1; i < reasons.size(); ++i) {
            why += ", and " + reasons[i];
        }
        return why + advice;
    }
    // The toolkit's last word before it gave up names what failed; its fatal one only
    // advises reinstalling.
    const QString& reason = toolkit.held.empty() ? fatal : toolkit.held.back().text;
    std::string why = "cannot start the window system: " + FirstLine(reason);
    if (reason.contains(QLatin1String("Could not find the Qt platform plugin \"wayland\""))) {
        why += "; Qt's Wayland plugin is in the package qt6-wayland";
    }
    return why;
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        starting->held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // The toolkit gives up and would abort: say why in one line and end as a failed start.
    WriteErrorLine(WhyNoWindows(*starting, text));
    std::fflush(stdout);
    _exit(1);
}

} // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    StartingToolkit toolkit;
    starting = &toolkit;
    const QtMessageHandler previous = qInstallMessageHandler(&HoldStartupMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    starting = nullptr;
    // It started: what it said on the way goes out as it would have.
    for (const HeldMessage& message : toolkit.held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
    return application;
}
