#include "platform/qt/ToolkitMessages.h"

#include "platform/ErrorLines.h"

#include <QString>

#include <cstdlib>
#include <string>

namespace {

// Where the messages that are not ours to handle go; the toolkit's default when nothing
// else was installed.
QtMessageHandler passOn = nullptr;

std::string LostDisplay()
{
    const char* display = std::getenv("DISPLAY");
    const std::string named =
        display == nullptr || *display == 0 ? "" : " \"" + std::string(display) + "\"";
    return "lost the connection to the X display" + named +
           ": the X server has ended or cut the program off";
}

void HandleToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    if (text.startsWith(QLatin1String("The X11 connection broke"))) {
        WriteErrorLine(LostDisplay());
        return;
    }
    passOn(type, context, text);
}

} // namespace

ToolkitMessages::ToolkitMessages() : previous_(qInstallMessageHandler(&HandleToolkitMessage))
{
    passOn = previous_;
}

ToolkitMessages::~ToolkitMessages()
{
    qInstallMessageHandler(previous_);
    passOn = previous_;
}
