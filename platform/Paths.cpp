#include "platform/Paths.h"

#include "platform/Backend.h"

#include <algorithm>
#include <string_view>

namespace {

// Empty until start-up has chosen the data folder: names then stay relative to the working
// directory.
std::filesystem::path& DataFolder()
{
    static std::filesystem::path folder;
    return folder;
}

std::string WithSlashes(const std::string& windowsPath)
{
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

std::string NativePath(const std::string& windowsPath)
{
    if (DataFolder().empty()) {
        return WithSlashes(windowsPath);
    }
    return PathInDataFolder(DataFolder(), windowsPath).string();
}

void SetDataFolder(const std::filesystem::path& folder)
{
    DataFolder() = folder;
}

std::filesystem::path PathInDataFolder(const std::filesystem::path& folder,
                                       const std::string& windowsPath)
{
    constexpr std::string_view kData = "data/";
    const std::string path = WithSlashes(windowsPath);
    if (path.starts_with(kData)) {
        return folder / path.substr(kData.size());
    }
    // Every file the program reads lies in its data folder; a name outside it is read beside
    // that folder, as it would be beside "data" in the working directory.
    return folder.parent_path() / path;
}

std::filesystem::path ProgramFolder()
{
    return TheBackend().ProgramFolder();
}
