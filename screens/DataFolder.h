#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A data folder the player named, and how: "--data" or "ZORVANTA_DATA".
struct NamedDataFolder
{
    std::string namedBy;
    std::filesystem::path folder;
};

// Where the game looks for its data folder: the one the player named, if any, else the
// searched folders in order.
struct DataLookup
{
    std::optional<NamedDataFolder> named;
    std::vector<std::filesystem::path> searched;
};

// The data folders searched when the player names none, in order: "data" in the working
// directory (so a checkout runs as it is), the installed data folder, and the installed data
// folder seen from the program's own folder (so an install moved elsewhere as a whole still
// runs).
std::vector<std::filesystem::path> DataSearchFolders();

// The lookup at start-up: the folder given with --data (`fromCommandLine`, empty when none),
// else the one in the environment variable ZORVANTA_DATA, else the search. A relative name is
// taken from the working directory.
DataLookup StartupDataLookup(const std::string& fromCommandLine);

// Whether a folder holds the game's data rather than being just any folder named "data": the
// menu's picture, the first file the game reads, is there.
bool HoldsGameData(const std::filesystem::path& folder);

// Reads every picture and sound from the named folder, which must hold the game's data, or
// else from the first searched folder that does. When there is none, says so once, naming the
// folders looked at, on standard error and in an error box, and returns false: the program
// cannot run without its pictures.
bool UseDataFrom(const DataLookup& lookup);
