/*
 * Runs a weston process as a child of the test program and owns it together with a temporary
 * folder. Start makes the folder, forks, and polls until the compositor's socket appears there,
 * the child ends or the time runs out; only the socket leads to an object. The folder is the
 * child's XDG_RUNTIME_DIR, so it holds both socket and log, and SceneGraph points the debugging
 * tool at the same place. The destructor stops the process before it removes the folder.
 */
#include "tests/support/WestonServer.h"

#include "tests/support/ChildProcess.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Starting weston takes about a second; a loaded machine gets much longer.
constexpr auto StartDeadline = std::chrono::seconds(30);
// Must match the --socket option in Start, which waits for a file of this name; clients get it as
// WAYLAND_DISPLAY.
const char* const SocketName = "wayland-0";

} // namespace

std::unique_ptr<WestonServer> WestonServer::Start(std::string& whyNot, int width, int height)
{
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
    char runtimeTemplate[] = "/tmp/zorvanta-weston-XXXXXX";
    if (mkdtemp(runtimeTemplate) == nullptr) {
        whyNot = "cannot make a runtime folder for weston";
        return nullptr;
    }
    const std::filesystem::path runtime = runtimeTemplate;
    const std::filesystem::path log = runtime / "weston.log";
    const std::string logOption = "--log=" + log.string();
    const std::string widthOption = "--width=" + std::to_string(width);
    const std::string heightOption = "--height=" + std::to_string(height);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        whyNot = "cannot start a process for weston";
        return nullptr;
    }
    if (pid == 0) {
        // The compositor goes when the test program goes, even one that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal comes only for a parent that dies after the prctl call; one that died
        // before it shows as a changed parent.
        if (getppid() != parent) {
            _exit(1);
        }
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // Nothing else of the test program's: a pipe held open here would keep whoever reads
        // the test's output waiting for the compositor too.
        closefrom(STDERR_FILENO + 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("WAYLAND_SOCKET");
        unsetenv("DISPLAY");
        execlp("weston", "weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
               "--no-config", "--idle-time=0", "--socket=wayland-0", widthOption.c_str(),
               heightOption.c_str(), logOption.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails; the parent reads 127 as weston not being installed.
        _exit(127);
    }

    // The compositor listens once its socket is there; it ends at once when it fails.
    const std::filesystem::path socket = runtime / SocketName;
    const auto giveUp = std::chrono::steady_clock::now() + StartDeadline;
    int status = 0;
    bool ended = false;
    std::error_code unknown;
    while (!std::filesystem::exists(socket, unknown) && !ended &&
           std::chrono::steady_clock::now() < giveUp) {
        // The wait of up to 20 ms for the child's end also paces the loop.
        ended = ReapChild(pid, std::chrono::milliseconds(20), &status);
    }
    // The socket is looked for again because it may have appeared just as the time ran out. A
    // child that has ended is a failure even if its socket is there.
    if (ended || !std::filesystem::exists(socket, unknown)) {
        if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 127) {
            whyNot = "weston is not installed (Debian package weston)";
        } else {
            // An ended child was already reaped in the loop, so its pid must not be used again.
            if (!ended) {
                StopChild(pid);
            }
            whyNot = ended ? "weston stopped before it accepted clients"
                           : "weston did not accept clients within 30 seconds";
            // The log lies in the runtime folder, so it is read before the folder is removed.
            whyNot += "; its messages:\n" + LogTail(log.string());
        }
        std::filesystem::remove_all(runtime, unknown);
        return nullptr;
    }
    return std::unique_ptr<WestonServer>(new WestonServer(pid, runtime.string(), SocketName));
}

WestonServer::~WestonServer()
{
    StopChild(pid_);
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(runtime_, ignored);
}

std::string WestonServer::SceneGraph() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime_));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromStdString(display_));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    // After ten seconds the tool is killed, and what it printed until then is still returned. A
    // tool that cannot start gives an empty string.
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
    }
    return tool.readAllStandardOutput().toStdString();
}
