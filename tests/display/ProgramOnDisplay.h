#pragma once

#include "tests/support/XInput.h"

#include <QProcessEnvironment>
#include <QTest>

#include <optional>
#include <string>

// The real program as its own process on an X server: its environment, and its windows found
// by their titles.

// The test's environment with the program on the X server of DISPLAY, as on a player's
// desktop, its sound going nowhere.
inline QProcessEnvironment OnThisDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    return environment;
}

// The shown top-level window with this title, or none.
inline std::optional<unsigned long> WindowTitled(XInput& input, const std::string& title)
{
    for (unsigned long window : input.ViewableStack()) {
        if (input.Facts(window).Title == title) {
            return window;
        }
    }
    return std::nullopt;
}

inline bool AnyWindowTitled(XInput& input, const std::string& title)
{
    return WindowTitled(input, title).has_value();
}

// The shown top-level window with this title, once there is one within the deadline.
inline std::optional<unsigned long> WaitForWindow(XInput& input, const std::string& title,
                                                  int deadlineMs = 30000)
{
    std::optional<unsigned long> found;
    const bool shown = QTest::qWaitFor(
        [&] {
            found = WindowTitled(input, title);
            return found.has_value();
        },
        deadlineMs);
    return shown ? found : std::nullopt;
}
