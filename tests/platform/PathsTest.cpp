#include "platform/Paths.h"

#include <gtest/gtest.h>

TEST(Paths, WindowsStyleNamesBecomeNativeRelativePaths)
{
    struct Case
    {
        const char* windows;
        const char* native;
    };
    const Case cases[] = {
        {"data\\UFO.bmp", "data/UFO.bmp"},
        {"data\\menu\\menu-options.bmp", "data/menu/menu-options.bmp"},
        {"data/games.wav", "data/games.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativePath(c.windows), c.native);
    }
}
