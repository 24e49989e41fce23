#include "platform/DisplayConnection.h"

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
    std::string program;
    std::vector<HeldMessage> held;
};
StartingToolkit* starting = nullptr;

bool DisplayRefused(const std::vector<HeldMessage>& held)
{
    for (const HeldMessage& message : held) {
        if (message.text.contains(QStringLiteral("could not connect to display"))) {
            return true;
        }
    }
    return false;
}

std::string FirstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).toStdString();
}

std::string WhyNoWindows(const StartingToolkit& toolkit, const QString& fatal)
{
    const std::string advice = "; start the game from your desktop, or set DISPLAY";
    if (DisplayRefused(toolkit.held)) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            return "no display: DISPLAY is not set" + advice;
        }
        return std::string("no display: cannot open the display \"") + display + "\"" + advice;
    }
    // The toolkit's last word before it gave up names what failed; its fatal one only
    // advises reinstalling.
    const QString& reason = toolkit.held.empty() ? fatal : toolkit.held.back().text;
    return "cannot start the window system: " + FirstLine(reason);
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        starting->held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // The toolkit gives up and would abort: say why in one line and end as a failed start.
    const std::string line = starting->program + ": " + WhyNoWindows(*starting, text) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::fflush(stdout);
    _exit(1);
}

std::string ProgramName(char** argv)
{
    const std::string path = argv != nullptr && argv[0] != nullptr ? argv[0] : "zorvanta";
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    StartingToolkit toolkit{ProgramName(argv), {}};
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
