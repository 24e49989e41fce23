/*
 * Checks which folder the game reads its data from and which candidate wins. The first test builds
 * folders of several kinds on a temporary disk, hands lookups straight to UseDataFrom and then
 * looks at NativePath, the error box and standard error. The next two check how StartupDataLookup
 * turns the option and the environment variable into such a lookup, and what DataSearchFolders
 * lists. The last runs the whole program on a folder that the search found. The chosen folder and
 * the environment belong to the whole process, so small guard objects put them back when a case
 * ends.
 */
#include "screens/DataFolder.h"
#include "platform/Paths.h"
#include "tests/screens/ProgramFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Puts the program back to reading its files under the working directory.
struct DataFolderReset
{
    ~DataFolderReset() { SetDataFolder({}); }
};

// Sets an environment variable, or removes it for nullptr, for as long as it lives.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name)
    {
        // The old value is copied into a string, because the pointer from getenv may no longer
        // hold once setenv or unsetenv has changed the variable.
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        Set(value);
    }
    // A variable that was unset and one that was empty are kept apart: without a previous_ the
    // variable is removed again, while an empty previous_ sets it back to "".
    ~EnvironmentVariable() { Set(previous_ ? previous_->c_str() : nullptr); }
    // A copy would put the old value back a second time when it is destroyed, perhaps in the
    // middle of a case.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void Set(const char* value)
    {
        if (value == nullptr) {
            unsetenv(name_);
        } else {
            setenv(name_, value, 1);
        }
    }

    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

// The kinds of folder a player's disk may hold where the game looks for its data.
struct Folders
{
    // Comes first because members are initialised in the order of declaration and the paths below
    // are built from it.
    TempDir root;
    std::filesystem::path game = root.Path() / "game";
    std::filesystem::path otherGame = root.Path() / "other-game";
    std::filesystem::path empty = root.Path() / "empty";
    std::filesystem::path unrelated = root.Path() / "unrelated";
    std::filesystem::path menuIsAFolder = root.Path() / "menu-is-a-folder";
    std::filesystem::path plainFile = root.Path() / "plain-file";
    // Nothing creates this one, so it is a path that does not exist.
    std::filesystem::path missing = root.Path() / "missing";

    Folders()
    {
        root.Write("game/menu/menu.bmp", "the menu picture");
        root.Write("other-game/menu/menu.bmp", "another menu picture");
        std::filesystem::create_directories(empty);
        root.Write("unrelated/notes.txt", "a folder named data that holds something else");
        root.Write("unrelated/menu/readme.txt", "a menu folder without the menu picture");
        // Makes menu.bmp itself a directory, so a check that only asks whether the path exists
        // would take this folder for the game's.
        std::filesystem::create_directories(menuIsAFolder / "menu/menu.bmp");
        root.Write("plain-file", "not a folder");
    }
};

} // namespace

TEST(DataFolder, TheNamedFolderOrElseTheFirstThatHoldsTheGameIsUsedForEveryFile)
{
    const Folders f;
    struct Case
    {
        const char* what;
        DataLookup lookup;
        // The folder every file is then read from; empty where no folder holds the game.
        std::filesystem::path used;
        // Every part the error must name, where there is an error.
        std::vector<std::string> error;
    };
    // Two cases show the rule best. In "named but empty" the search holds f.game, yet the lookup
    // fails: a named folder is not replaced by a searched one. In "after an unrelated and a
    // missing one" both games are listed, and f.otherGame is used because it stands before f.game.
    const Case cases[] = {
        {"named by --data", {NamedDataFolder{"--data", f.game}, {f.otherGame}}, f.game, {}},
        {"named in the environment", {NamedDataFolder{"ZORVANTA_DATA", f.game}, {}}, f.game, {}},
        {"named but empty, with the game in the search",
         {NamedDataFolder{"--data", f.empty}, {f.game}},
         {},
         {f.empty.string(), "--data", "menu/menu.bmp"}},
        {"named but missing",
         {NamedDataFolder{"ZORVANTA_DATA", f.missing}, {}},
         {},
         {f.missing.string(), "ZORVANTA_DATA"}},
        {"named but unrelated",
         {NamedDataFolder{"--data", f.unrelated}, {}},
         {},
         {f.unrelated.string()}},
        {"the first searched", {std::nullopt, {f.game, f.otherGame}}, f.game, {}},
        {"after an empty one", {std::nullopt, {f.empty, f.game}}, f.game, {}},
        {"after an unrelated and a missing one",
         {std::nullopt, {f.unrelated, f.missing, f.otherGame, f.game}},
         f.otherGame,
         {}},
        {"after a file and a menu picture that is a folder",
         {std::nullopt, {f.plainFile, f.menuIsAFolder, f.game}},
         f.game,
         {}},
        {"none holds the game",
         {std::nullopt, {f.empty, f.unrelated, f.missing}},
         {},
         {f.empty.string() + ", " + f.unrelated.string() + " or " + f.missing.string(),
          "menu/menu.bmp", "--data", "ZORVANTA_DATA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that a folder chosen by one does not reach the next. The
        // failing cases need this: they expect "data/UFO.bmp", although the cases before them have
        // set a folder.
        DataFolderReset reset;
        DialogScript dialogs({{mrOk, ""}});
        testing::internal::CaptureStderr();
        const bool found = UseDataFrom(c.lookup);
        const std::string printed = testing::internal::GetCapturedStderr();

        EXPECT_EQ(found, !c.used.empty());
        if (found) {
            EXPECT_TRUE(dialogs.Asked.empty());
            EXPECT_EQ(printed, "");
            // The leading "data" gives way to the chosen folder and the backslashes become
            // separators. No games.wav was written to these folders, so the path is mapped whether
            // or not the file exists.
            EXPECT_EQ(NativePath("data\\menu\\menu.bmp"), (c.used / "menu/menu.bmp").string());
            EXPECT_EQ(NativePath("data\\games.wav"), (c.used / "games.wav").string());
            continue;
        }
        // One error, in a box and on standard error, and every file still read as before.
        ASSERT_EQ(dialogs.Asked.size(), 1u);
        EXPECT_EQ(dialogs.Asked[0].Caption, "Error");
        EXPECT_EQ(printed, "zorvanta: " + dialogs.Asked[0].Text + "\n");
        for (const std::string& part : c.error) {
            EXPECT_NE(printed.find(part), std::string::npos) << part << " in " << printed;
        }
        EXPECT_EQ(NativePath("data\\UFO.bmp"), "data/UFO.bmp");
    }
}

TEST(DataFolder, TheCommandLineBeatsTheEnvironmentWhichBeatsTheSearch)
{
    TempDir here;
    WorkingDirectory inHere(here.Path());
    // Read back after the change of directory, since the system may spell the temporary folder
    // differently, for example where a symbolic link leads to it. The expected paths are built
    // from this spelling.
    const std::filesystem::path cwd = std::filesystem::current_path();
    // Must outlive the table below, which keeps pointers from absolute.c_str().
    const std::filesystem::path absolute = cwd / "elsewhere";
    struct Case
    {
        const char* what;
        std::string commandLine;
        const char* environment;
        std::optional<NamedDataFolder> named;
    };
    // The last case also expects a tidied path: from /tmp/a/b, "../theirs/./data" becomes
    // /tmp/a/theirs/data.
    const Case cases[] = {
        {"neither: the search", "", nullptr, std::nullopt},
        {"an empty variable counts as none", "", "", std::nullopt},
        {"the variable", "", absolute.c_str(), NamedDataFolder{"ZORVANTA_DATA", absolute}},
        {"the option over the variable", "mine", absolute.c_str(),
         NamedDataFolder{"--data", cwd / "mine"}},
        {"a relative variable from the working directory", "", "../theirs/./data",
         NamedDataFolder{"ZORVANTA_DATA", cwd.parent_path() / "theirs/data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For nullptr this removes a ZORVANTA_DATA that the tests themselves were started with,
        // which would otherwise decide the case.
        const EnvironmentVariable variable("ZORVANTA_DATA", c.environment);
        const DataLookup lookup = StartupDataLookup(c.commandLine);
        // Stops the test on a mismatch, because lookup.named is dereferenced below.
        ASSERT_EQ(lookup.named.has_value(), c.named.has_value());
        if (c.named) {
            EXPECT_EQ(lookup.named->namedBy, c.named->namedBy);
            EXPECT_EQ(lookup.named->folder, c.named->folder);
            EXPECT_TRUE(lookup.searched.empty());
        } else {
            EXPECT_EQ(lookup.searched, DataSearchFolders());
        }
    }
}

TEST(DataFolder, TheSearchBeginsWithDataInTheWorkingDirectoryAndNamesNoFolderTwice)
{
    TempDir here;
    WorkingDirectory inHere(here.Path());
    const std::vector<std::filesystem::path> folders = DataSearchFolders();
    ASSERT_FALSE(folders.empty());
    // The new temporary folder has no "data" in it, so the list holds places to look in, not
    // folders already found.
    EXPECT_EQ(folders.front(), std::filesystem::weakly_canonical(here.Path()) / "data");
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (std::size_t j = i + 1; j < folders.size(); ++j) {
            EXPECT_NE(folders[i], folders[j]);
        }
    }
}

TEST(DataFolder, TheWholeProgramRunsOnDataFoundOutsideTheWorkingDirectory)
{
    TempDir elsewhere, here;
    CopyDataWithout(elsewhere, {});
    // The working directory holds a "data" folder of something else, which is passed over.
    here.Write("data/notes.txt", "not the game's");
    // Locals are destroyed in reverse order, so the program ends while its data folder is still
    // set, and the setting is undone before the temporary folders go.
    DataFolderReset reset;
    WorkingDirectory inHere(here.Path());
    ASSERT_TRUE(UseDataFrom({std::nullopt, {here.Path() / "data", elsewhere.Path() / "data"}}));

    RunningProgram program;
    EXPECT_TRUE(program.Dialogs.Asked.empty());
    EXPECT_NE(Form1->State.GunSound, nullptr);
    // (90, 100) lies in the start button, x 22 to 162 and y 75 to 137, so a game begins and the
    // music is checked while it is on.
    Click(*Form2, 90, 100);
    EXPECT_EQ(ShownWindows(), OnlyGame);
    EXPECT_NE(Form1->State.MusicSegment, nullptr);
}
