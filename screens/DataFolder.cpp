/*
 * Decides which folder the pictures and sounds are read from, in two steps. StartupDataLookup
 * first records where to look, either one folder named by the player or a list to search, without
 * testing that the game's files are there. UseDataFrom then tests those folders for the menu
 * picture and either sets the data folder or shows an error and returns false. A folder named by
 * the player is final: when it lacks the picture, the search list is not tried instead.
 */
#include "screens/DataFolder.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "screens/Installation.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The file whose presence tells the game's data folder from any other.
constexpr const char* kMenuPicture = "data\\menu\\menu.bmp";

// Works on the path's text, so the folder need not exist: "art/../data" under /games becomes
// /games/data. If no absolute path can be made, the name is kept as given.
std::filesystem::path FromWorkingDirectory(const std::filesystem::path& folder)
{
    std::error_code unknown;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, unknown);
    return absolute.empty() ? folder : absolute.lexically_normal();
}

// Three folders read as "a, b or c", a single one stands alone, and an empty list gives an empty
// text.
std::string Listed(const std::vector<std::filesystem::path>& folders)
{
    std::string list;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) {
            list += i + 1 == folders.size() ? " or " : ", ";
        }
        list += folders[i].string();
    }
    return list;
}

} // namespace

std::vector<std::filesystem::path> DataSearchFolders()
{
    std::vector<std::filesystem::path> folders;
    std::error_code unknown;
    const std::filesystem::path workingDirectory = std::filesystem::current_path(unknown);
    // An unknown working directory gives an empty candidate, skipped below, rather than a bare
    // relative "data".
    const std::filesystem::path candidates[] = {
        workingDirectory.empty() ? std::filesystem::path() : workingDirectory / "data",
        ZORVANTA_INSTALLED_DATA,
        ProgramFolder() / ZORVANTA_DATA_FROM_PROGRAM,
    };
    for (const std::filesystem::path& candidate : candidates) {
        if (candidate.empty()) {
            continue;
        }
        // Where the program runs from its install folder, the last two name one folder.
        const std::filesystem::path folder = std::filesystem::weakly_canonical(candidate, unknown);
        // An empty result means the path could not be resolved; the candidate is then listed as
        // written, so that an error here does not drop it from the search.
        const std::filesystem::path& named = folder.empty() ? candidate : folder;
        if (std::find(folders.begin(), folders.end(), named) == folders.end()) {
            folders.push_back(named);
        }
    }
    return folders;
}

DataLookup StartupDataLookup(const std::string& fromCommandLine)
{
    DataLookup lookup;
    const char* fromEnvironment = std::getenv("ZORVANTA_DATA");
    // The command line is tested first, so it wins over the environment. A variable that is set
    // but empty counts as not set.
    if (!fromCommandLine.empty()) {
        lookup.named = NamedDataFolder{"--data", FromWorkingDirectory(fromCommandLine)};
    } else if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        lookup.named = NamedDataFolder{"ZORVANTA_DATA", FromWorkingDirectory(fromEnvironment)};
    } else {
        lookup.searched = DataSearchFolders();
    }
    return lookup;
}

bool HoldsGameData(const std::filesystem::path& folder)
{
    std::error_code unreadable;
    // With the error code passed, a folder that cannot be read counts as not holding the data
    // instead of throwing.
    return std::filesystem::is_regular_file(PathInDataFolder(folder, kMenuPicture), unreadable);
}

bool UseDataFrom(const DataLookup& lookup)
{
    if (lookup.named) {
        if (HoldsGameData(lookup.named->folder)) {
            SetDataFolder(lookup.named->folder);
            return true;
        }
        ShowError("Cannot find the game's pictures and sounds in " + lookup.named->folder.string() +
                  ", the folder named by " + lookup.named->namedBy + ": it has no " +
                  PathInDataFolder({}, kMenuPicture).string() + ".");
        return false;
    }
    // The search stops at the first folder that holds the picture, so the order of the list is the
    // order of preference.
    const auto found = std::find_if(lookup.searched.begin(), lookup.searched.end(), HoldsGameData);
    if (found != lookup.searched.end()) {
        SetDataFolder(*found);
        return true;
    }
    ShowError("Cannot find the game's pictures and sounds: none of the folders " +
              Listed(lookup.searched) + " holds their menu picture, " +
              PathInDataFolder({}, kMenuPicture).string() +
              ". Name their folder with --data or ZORVANTA_DATA.");
    return false;
}
