#pragma once

#include <filesystem>
#include <vector>

// The folders searched for the game's "data" folder, in order: the working directory (so a
// checkout runs as it is), the installed data folder, and the installed data folder seen from
// the program's own folder (so an install moved elsewhere as a whole still runs).
std::vector<std::filesystem::path> DataSearchFolders();

// Reads every picture and sound from the first of the folders that holds "data". When none
// does, says so once, naming the folders searched, on standard error and in an error box, and
// returns false: the program cannot run without its pictures.
bool UseDataFrom(const std::vector<std::filesystem::path>& folders);
