#pragma once

#include <QtGlobal>

// While it lives, the toolkit's messages that would break the program's one voice on standard
// error are handled here, and every other message goes where it went before:
// - Qt's notice that XDG_RUNTIME_DIR is not set (a root shell, a container) goes unsaid: Qt
//   then uses a runtime folder of its own that it makes and checks to be private (mode 0700),
//   and there is nothing for the player to do. Its warnings about a runtime folder that is not
//   private still show.
// - Qt's word that the connection to the X server broke becomes the program's own line that
//   names the display, and the program ends at once with status 1, as the toolkit would end
//   it; so does Xlib's word, where it finds the server gone first.
class ToolkitMessages
{
public:
    ToolkitMessages();
    ~ToolkitMessages();
    ToolkitMessages(const ToolkitMessages&) = delete;
    ToolkitMessages& operator=(const ToolkitMessages&) = delete;

    // Once the toolkit has opened an X display, whatever else it says after the server is gone
    // is that loss too, and so is Xlib's word of it.
    void DisplayOpened();

private:
    QtMessageHandler previous_;
};
