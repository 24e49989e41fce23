/*
 * Checks where an error message goes: to stderr, with the program's name in front and a line break
 * behind, or to a listener while one exists. Both tests capture stderr before writing, so a
 * message on the wrong side shows up as a text difference.
 */
#include "platform/ErrorLines.h"
#include "tests/support/HeardErrorLines.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorLines, EachMessageIsOneWriteAfterTheProgramsName)
{
    testing::internal::CaptureStderr();
    WriteErrorLine("cannot load picture \"data\\UFO.bmp\": file not found");
    WriteErrorLine("first line\nsecond line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zorvanta: cannot load picture \"data\\UFO.bmp\": file not found\n"
              "zorvanta: first line\nsecond line\n");
}

TEST(ErrorLines, AListenerHearsTheMessagesInsteadUntilTheOneBeforeIsBack)
{
    testing::internal::CaptureStderr();
    {
        HeardErrorLines outer;
        {
            // The inner listener takes over from the outer one, and its destruction at the end of
            // this block puts the outer one back.
            HeardErrorLines inner;
            WriteErrorLine("inner");
            EXPECT_EQ(inner.Messages(), std::vector<std::string>{"inner"});
        }
        WriteErrorLine("outer");
        EXPECT_EQ(outer.Messages(), std::vector<std::string>{"outer"});
    }
    WriteErrorLine("stream");
    // Neither heard message may appear here, only the one written after both listeners are gone.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zorvanta: stream\n");
}

} // namespace
