#pragma once

#include <functional>
#include <string>

// The program speaks on standard error in one voice: each message that a player or a packager
// may need to report, after the program's name, as "zorvanta: cannot load ...". A message of
// several lines keeps its later lines as they are.
void WriteErrorLine(const std::string& message);

// While a listener is set, the messages go to it, without the program's name, instead of to
// standard error; tests read them so. Returns the listener set before.
using TErrorLineListener = std::function<void(const std::string& message)>;
TErrorLineListener SetErrorLineListener(TErrorLineListener listener);
