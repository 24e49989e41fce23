#include "platform/Paths.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Empty until start-up has found the data: names then stay relative to the working directory.
std::filesystem::path& DataParent()
{
    static std::filesystem::path parent;
    return parent;
}

} // namespace

std::string NativePath(const std::string& windowsPath)
{
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (DataParent().empty()) {
        return path;
    }
    return (DataParent() / path).string();
}

void SetDataParent(const std::filesystem::path& folder)
{
    DataParent() = folder;
}

std::optional<std::filesystem::path>
FindDataParent(const std::vector<std::filesystem::path>& folders)
{
    for (const std::filesystem::path& folder : folders) {
        std::error_code unreadable;
        if (std::filesystem::is_directory(folder / "data", unreadable)) {
            return folder;
        }
    }
    return std::nullopt;
}

std::filesystem::path ProgramFolder()
{
    return QCoreApplication::applicationDirPath().toStdString();
}
