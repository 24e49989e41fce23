#include "platform/Paths.h"

#include <algorithm>

std::string NativePath(const std::string& windowsPath)
{
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
