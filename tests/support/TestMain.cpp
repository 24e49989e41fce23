#include "platform/Backend.h"
#include "tests/support/RuntimeFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs headless, on the backend it links opened as the program opens it, so
// that windows, timers and dialogs behave as they do in the game.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const RuntimeFolder runtime;
    const std::unique_ptr<Backend> backend = OpenBackend(argc, argv);
    UseBackend(backend.get());
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    UseBackend(nullptr);
    return status;
}
