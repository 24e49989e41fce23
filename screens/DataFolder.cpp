#include "screens/DataFolder.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "screens/Installation.h"

#include <algorithm>
#include <string>

std::vector<std::filesystem::path> DataSearchFolders()
{
    std::vector<std::filesystem::path> folders;
    std::error_code unknown;
    const std::filesystem::path candidates[] = {
        std::filesystem::current_path(unknown),
        ZORVANTA_INSTALLED_DATA_PARENT,
        ProgramFolder() / ZORVANTA_DATA_PARENT_FROM_PROGRAM,
    };
    for (const std::filesystem::path& candidate : candidates) {
        if (candidate.empty()) {
            continue;
        }
        // Where the program runs from its install folder, the last two name one folder.
        const std::filesystem::path folder = std::filesystem::weakly_canonical(candidate, unknown);
        const std::filesystem::path& named = folder.empty() ? candidate : folder;
        if (std::find(folders.begin(), folders.end(), named) == folders.end()) {
            folders.push_back(named);
        }
    }
    return folders;
}

bool UseDataFrom(const std::vector<std::filesystem::path>& folders)
{
    if (const auto parent = FindDataParent(folders)) {
        SetDataParent(*parent);
        return true;
    }
    std::string searched;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) {
            searched += i + 1 == folders.size() ? " or " : ", ";
        }
        searched += folders[i].string();
    }
    const std::string message =
        "Cannot find the game's pictures and sounds: there is no folder \"data\" in " + searched +
        ".";
    ShowError(message);
    return false;
}
