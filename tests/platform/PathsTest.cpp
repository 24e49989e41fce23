/*
 * Checks how a name with backslashes or slashes becomes a native path, with and without a data
 * folder set. The folder given to SetDataFolder stays in force until the next call, so each case
 * clears it first and the test clears it at the end.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

TEST(Paths, WindowsStyleNamesBecomeNativePathsUnderTheDataFolder)
{
    struct Case
    {
        const char* windows;
        const char* inWorkingDirectory;
        const char* inDataFolder;
    };
    const Case cases[] = {
        {"data\\UFO.bmp", "data/UFO.bmp", "/srv/game data/UFO.bmp"},
        {"data\\menu\\menu-options.bmp", "data/menu/menu-options.bmp",
         "/srv/game data/menu/menu-options.bmp"},
        {"data/games.wav", "data/games.wav", "/srv/game data/games.wav"},
        // A name outside the data folder lies beside it, as it would beside "data".
        {"database\\notes.txt", "database/notes.txt", "/srv/database/notes.txt"},
    };
    // The folder stands in for the whole leading part "data", so data\UFO.bmp lands in it, while
    // database\notes.txt only begins with the same letters and lands in /srv.
    const std::filesystem::path folder = "/srv/game data";
    for (const auto& c : cases) {
        SetDataFolder({});
        EXPECT_EQ(NativePath(c.windows), c.inWorkingDirectory);
        EXPECT_EQ(PathInDataFolder(folder, c.windows).string(), c.inDataFolder);
        SetDataFolder(folder);
        EXPECT_EQ(NativePath(c.windows), c.inDataFolder);
    }
    SetDataFolder({});
}
