#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

// The two screens these tests run on, as ctest sets them up: a 2560 x 1600 screen, the
// primary, and a 1920 x 1080 one to its right.
inline QScreen* LargeScreen()
{
    return QGuiApplication::screens().value(0);
}
inline QScreen* WideScreen()
{
    return QGuiApplication::screens().value(1);
}

inline ::testing::AssertionResult OnTheLargeScreens()
{
    const auto screens = QGuiApplication::screens();
    if (screens.size() == 2 && screens[0]->geometry() == QRect(0, 0, 2560, 1600) &&
        screens[1]->geometry() == QRect(2560, 0, 1920, 1080)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "these tests need the two screens of tests/fullscreen/screens.json: run them "
              "through ctest, or with QT_QPA_PLATFORM=offscreen:configfile=<that file>";
}
