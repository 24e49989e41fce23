#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

// A private X server (Xvfb) for the tests that need a real display: it takes the first free
// display number itself (-displayfd), so parallel test programs never meet, and it stops with
// the object, or with the test program if that dies first.
class XServer
{
public:
    // Starts a server with one screen of the given size ("1280x1024x24"), sharing memory with
    // its clients or, as a remote server would, not; on failure returns null and says why in
    // whyNot (no Xvfb installed, the server refused to start, ...).
    static std::unique_ptr<XServer> Start(std::string& whyNot,
                                          const std::string& screen = "1280x1024x24",
                                          bool sharedMemory = true);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The display name to give X clients, such as ":3".
    const std::string& Display() const { return display_; }

private:
    XServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}

    pid_t pid_;
    std::string display_;
};
