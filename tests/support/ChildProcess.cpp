/*
 * Waits for child processes with a deadline, ends them, and reads the end of their logs. StopChild
 * relies on ReapChild twice, once after each signal, so that the ended child is also collected and
 * leaves no zombie.
 */
#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto StopDeadline = std::chrono::seconds(10);

} // namespace

bool ReapChild(pid_t pid, std::chrono::steady_clock::duration deadline, int* status)
{
    using std::chrono::steady_clock;
    const auto giveUp = steady_clock::now() + deadline;
    int ignored = 0;
    // The child's descriptor becomes readable when it ends, so the wait ends with it; a kernel
    // without one (before Linux 5.3) is asked again every 10 ms.
    pollfd ending{static_cast<int>(syscall(SYS_pidfd_open, pid, 0)), POLLIN, 0};
    bool reaped = false;
    while (true) {
        // WNOHANG keeps waitpid from blocking past the deadline. An error other than EINTR, such
        // as ECHILD when the child was already collected, counts as ended and leaves the status
        // unwritten.
        const pid_t ended = waitpid(pid, status != nullptr ? status : &ignored, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR)) {
            reaped = true;
            break;
        }
        // Rounded up, so that 0.4 ms left still waits 1 ms instead of counting as the deadline.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(giveUp - steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        const bool watched = ending.fd >= 0;
        // With no descriptor, poll watches nothing and merely sleeps.
        poll(&ending, watched ? 1 : 0,
             static_cast<int>(watched ? left.count() : std::min<std::int64_t>(left.count(), 10)));
    }
    if (ending.fd >= 0) {
        close(ending.fd);
    }
    return reaped;
}

void StopChild(pid_t pid)
{
    kill(pid, SIGTERM);
    if (!ReapChild(pid, StopDeadline)) {
        // SIGKILL cannot be caught or ignored, unlike SIGTERM.
        kill(pid, SIGKILL);
        ReapChild(pid, StopDeadline);
    }
}

std::string LogTail(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    constexpr std::size_t Keep = 800;
    return all.size() > Keep ? all.substr(all.size() - Keep) : all;
}
