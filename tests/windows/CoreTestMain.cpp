// The core's own tests, the ones free of Qt and of POSIX, on the Win32 backend under Wine: the
// same main as tests/support/TestMain.cpp opens the backend the program links, here Windows'.

#include "platform/Backend.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const std::unique_ptr<Backend> backend = OpenBackend(argc, argv);
    UseBackend(backend.get());
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    UseBackend(nullptr);
    return status;
}
