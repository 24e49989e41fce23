#pragma once

#include <filesystem>
#include <string>

// The program names its files Windows-style, as they lie under its data folder
// ("data\menu\menu.bmp"). This is the one place that turns such a name into a native path:
// the leading "data" stands for the game's data folder once start-up has chosen it, and for
// "data" under the working directory until then.
std::string NativePath(const std::string& windowsPath);

// Sets the game's data folder for every file the program reads from now on; an empty path
// goes back to "data" under the working directory.
void SetDataFolder(const std::filesystem::path& folder);

// Where a name beginning with "data\" lies when the data folder is `folder`.
std::filesystem::path PathInDataFolder(const std::filesystem::path& folder,
                                       const std::string& windowsPath);

// The folder the running program's file is in (a backend must be in use).
std::filesystem::path ProgramFolder();
