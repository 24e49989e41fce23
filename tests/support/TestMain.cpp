#include "tests/support/RuntimeFolder.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs headless, with a real application object so that windows, timers
// and pictures behave as they do in the game.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const RuntimeFolder runtime;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
