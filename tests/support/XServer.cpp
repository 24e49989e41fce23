#include "tests/support/XServer.h"

#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The descriptor on which the server writes its display number once it accepts clients.
constexpr int DisplayFd = 3;
// Starting a server takes well under a second; a loaded machine gets much longer.
constexpr auto StartDeadline = std::chrono::seconds(30);

} // namespace

std::unique_ptr<XServer> XServer::Start(std::string& whyNot, const std::string& screen,
                                        bool sharedMemory)
{
    char logPath[] = "/tmp/zorvanta-xvfb-XXXXXX";
    const int log = mkstemp(logPath);
    int ready[2];
    if (log < 0 || pipe2(ready, O_CLOEXEC) != 0) {
        whyNot = "cannot make the pipe or log file for Xvfb";
        return nullptr;
    }

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        whyNot = "cannot start a process for Xvfb";
        return nullptr;
    }
    if (pid == 0) {
        // The server goes when the test program goes, even one that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(1);
        }
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // dup2 onto another number clears close-on-exec; the same number would keep it.
        if (ready[1] == DisplayFd) {
            fcntl(DisplayFd, F_SETFD, 0);
        } else {
            dup2(ready[1], DisplayFd);
        }
        // Nothing else of the test program's: a pipe held open here would keep whoever reads
        // the test's output waiting for the server too.
        closefrom(DisplayFd + 1);
        const std::string fd = std::to_string(DisplayFd);
        std::vector<const char*> arguments = {"Xvfb",      "-displayfd", fd.c_str(),
                                              "-screen",   "0",          screen.c_str(),
                                              "-nolisten", "tcp",        "-noreset"};
        if (!sharedMemory) {
            arguments.insert(arguments.end(), {"-extension", "MIT-SHM"});
        }
        arguments.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(arguments.data()));
        _exit(127);
    }
    close(ready[1]);
    close(log);

    // The server writes its number and a newline once it accepts clients; the pipe closes
    // without a number when it fails.
    std::string number;
    const auto giveUp = std::chrono::steady_clock::now() + StartDeadline;
    bool closed = false;
    while (number.find('\n') == std::string::npos && !closed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd wait{ready[0], POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[16];
        const ssize_t got = read(ready[0], buffer, sizeof buffer);
        if (got > 0) {
            number.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            closed = true;
        }
    }
    close(ready[0]);

    if (number.find('\n') == std::string::npos) {
        int status = 0;
        if (ReapChild(pid, std::chrono::milliseconds(200), &status) && WIFEXITED(status) &&
            WEXITSTATUS(status) == 127) {
            whyNot = "Xvfb is not installed (Debian package xvfb)";
        } else {
            StopChild(pid);
            whyNot = closed ? "Xvfb stopped before it accepted clients"
                            : "Xvfb did not accept clients within 30 seconds";
            whyNot += "; its messages:\n" + LogTail(logPath);
        }
        unlink(logPath);
        return nullptr;
    }
    unlink(logPath);
    number.erase(number.find('\n'));
    return std::unique_ptr<XServer>(new XServer(pid, ":" + number));
}

XServer::~XServer()
{
    StopChild(pid_);
}
