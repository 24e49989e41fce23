#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

// A private headless Wayland compositor (weston) for the tests on Wayland: it gets a runtime
// folder of its own, so parallel test programs never meet, draws into memory with its CPU
// renderer, and stops with the object, or with the test program if that dies first. It runs
// with its debugging interface on, through which a test reads its scene graph.
class WestonServer
{
public:
    // Starts a compositor with one output of the given size; on failure returns null and says
    // why in whyNot (no weston installed, the compositor stopped at once, ...).
    static std::unique_ptr<WestonServer> Start(std::string& whyNot, int width = 1280,
                                               int height = 1024);
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    // What a Wayland client needs in its environment: XDG_RUNTIME_DIR and WAYLAND_DISPLAY.
    const std::string& RuntimeFolder() const { return runtime_; }
    const std::string& Display() const { return display_; }

    // The compositor's scene graph as its debugging tool prints it: the outputs, then each
    // layer's views with their role, process, title, application id, place and buffer.
    std::string SceneGraph() const;

private:
    WestonServer(pid_t pid, std::string runtime, std::string display)
        : pid_(pid), runtime_(std::move(runtime)), display_(std::move(display))
    {
    }

    pid_t pid_;
    std::string runtime_;
    std::string display_;
};
