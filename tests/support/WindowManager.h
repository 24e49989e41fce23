#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

// A window manager (openbox, with its stock settings) on a test's X server, for what only a
// managed desktop does: frames with their buttons, minimising, the focus given to a clicked
// window, Alt+Tab. It goes with the object, or with the test program if that dies first.
class WindowManager
{
public:
    // Starts it on the display (":3") and waits until it manages the screen; on failure
    // returns null and says why in whyNot (openbox not installed, it did not take the screen).
    static std::unique_ptr<WindowManager> Start(const std::string& display, std::string& whyNot);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    explicit WindowManager(pid_t pid) : pid_(pid) {}

    pid_t pid_;
};
