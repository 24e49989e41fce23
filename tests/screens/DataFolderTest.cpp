#include "screens/DataFolder.h"
#include "platform/Paths.h"
#include "tests/screens/ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

// Puts the program back to reading its files under the working directory.
struct DataParentReset
{
    ~DataParentReset() { SetDataParent({}); }
};

} // namespace

TEST(DataFolder, TheFirstFolderHoldingDataIsUsedForEveryFile)
{
    TempDir none, plainFile, first, second;
    plainFile.Write("data", "not a folder");
    first.Write("data/menu/menu.bmp", "first");
    second.Write("data/menu/menu.bmp", "second");
    struct Case
    {
        const char* what;
        std::vector<std::filesystem::path> folders;
        std::filesystem::path used;
    };
    const Case cases[] = {
        {"the first", {first.Path(), second.Path()}, first.Path()},
        {"after one without data", {none.Path(), second.Path(), first.Path()}, second.Path()},
        {"a file named data is no folder", {plainFile.Path(), first.Path()}, first.Path()},
    };
    for (const Case& c : cases) {
        DataParentReset reset;
        DialogScript dialogs;
        EXPECT_TRUE(UseDataFrom(c.folders)) << c.what;
        EXPECT_TRUE(dialogs.Asked.empty()) << c.what;
        EXPECT_EQ(NativePath("data\\menu\\menu.bmp"), (c.used / "data/menu/menu.bmp").string())
            << c.what;
    }
}

TEST(DataFolder, WithoutDataAnywhereOneErrorNamesEveryFolderSearched)
{
    TempDir here, installed, besideProgram;
    const std::vector<std::filesystem::path> folders = {here.Path(), installed.Path(),
                                                        besideProgram.Path()};
    DialogScript dialogs({{mrOk, ""}});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(UseDataFrom(folders));
    const std::string printed = testing::internal::GetCapturedStderr();

    ASSERT_EQ(dialogs.Asked.size(), 1u);
    EXPECT_EQ(dialogs.Asked[0].Caption, "Error");
    EXPECT_EQ(printed, "zorvanta: " + dialogs.Asked[0].Text + "\n");
    for (const auto& folder : folders) {
        EXPECT_NE(printed.find(folder.string()), std::string::npos) << printed;
    }
    EXPECT_EQ(NativePath("data\\UFO.bmp"), "data/UFO.bmp");
}

TEST(DataFolder, TheWholeProgramRunsOnDataFoundOutsideTheWorkingDirectory)
{
    TempDir elsewhere, empty;
    CopyDataWithout(elsewhere, {});
    DataParentReset reset;
    WorkingDirectory inEmpty(empty.Path());
    ASSERT_TRUE(UseDataFrom({empty.Path(), elsewhere.Path()}));

    RunningProgram program;
    EXPECT_TRUE(program.Dialogs.Asked.empty());
    EXPECT_NE(Form1->State.GunSound, nullptr);
    Click(*Form2, 90, 100);
    EXPECT_EQ(ShownWindows(), OnlyGame);
    EXPECT_NE(Form1->State.MusicSegment, nullptr);
}

TEST(DataFolder, TheWorkingDirectoryIsSearchedFirst)
{
    TempDir here;
    WorkingDirectory inHere(here.Path());
    const std::vector<std::filesystem::path> folders = DataSearchFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), std::filesystem::weakly_canonical(here.Path()));
}
