#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

// The servers the tests start (an X server, a window manager, a compositor) are children of the
// test program: waited for with a deadline, ended, and their logs quoted when they fail.

// Waits for the child to end, returning as soon as it has; false if it is still running at the
// deadline. Its status goes to `status` when given.
bool ReapChild(pid_t pid, std::chrono::steady_clock::duration deadline, int* status = nullptr);

// Ends the child: SIGTERM, then SIGKILL if it has not ended within ten seconds.
void StopChild(pid_t pid);

// The last lines of a log, enough to say why a server did not start.
std::string LogTail(const std::string& path);
