#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr auto StopDeadline = std::chrono::seconds(10);

} // namespace

bool ReapChild(pid_t pid, std::chrono::steady_clock::duration deadline, int* status)
{
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    int ignored = 0;
    while (true) {
        const pid_t ended = waitpid(pid, status != nullptr ? status : &ignored, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR)) {
            return true;
        }
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void StopChild(pid_t pid)
{
    kill(pid, SIGTERM);
    if (!ReapChild(pid, StopDeadline)) {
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
