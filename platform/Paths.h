#pragma once

#include <string>

// The program names its files Windows-style, relative to the working directory
// ("data\menu\menu.bmp"). This is the one place that turns such a name into a native path.
std::string NativePath(const std::string& windowsPath);
