#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The program names its files Windows-style, relative to the folder that holds its "data"
// folder ("data\menu\menu.bmp"). This is the one place that turns such a name into a native
// path: under the data folder's parent once it is set, under the working directory until then.
std::string NativePath(const std::string& windowsPath);

// Sets the folder that holds "data", for every file the program reads from now on.
void SetDataParent(const std::filesystem::path& folder);

// The first of the folders, in the order given, that holds a folder named "data".
std::optional<std::filesystem::path>
FindDataParent(const std::vector<std::filesystem::path>& folders);

// The folder the running program's file is in (the application object must exist).
std::filesystem::path ProgramFolder();
