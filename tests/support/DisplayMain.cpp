#include "platform/Backend.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/XServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Where no X server can start, every test of the program is skipped, saying why.
class NoDisplay : public ::testing::Environment
{
public:
    explicit NoDisplay(std::string why) : why_(std::move(why)) {}
    void SetUp() override { GTEST_SKIP() << "no X server could start: " << why_; }

private:
    std::string why_;
};

} // namespace

// The main of the tests on a real display: it starts a private X server, opens the Qt backend
// on it (the xcb platform, as on a player's desktop) and stops the server at the
// end; with ZORVANTA_TEST_X_WITHOUT_SHARED_MEMORY set, the server shares no memory with its
// clients. Listing the tests starts nothing.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    std::string whyNot;
    const bool sharedMemory = std::getenv("ZORVANTA_TEST_X_WITHOUT_SHARED_MEMORY") == nullptr;
    const std::unique_ptr<XServer> server = XServer::Start(whyNot, "1280x1024x24", sharedMemory);
    if (!server) {
        ::testing::AddGlobalTestEnvironment(new NoDisplay(whyNot));
        return RUN_ALL_TESTS();
    }
    setenv("DISPLAY", server->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const RuntimeFolder runtime;
    const std::unique_ptr<Backend> backend = OpenBackend(argc, argv);
    UseBackend(backend.get());
    const int status = RUN_ALL_TESTS();
    UseBackend(nullptr);
    return status;
}
