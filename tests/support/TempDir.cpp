/*
 * Makes uniquely named folders for tests and switches the working directory, each undone by a
 * destructor.
 */
#include "tests/support/TempDir.h"

#include <fstream>
#include <random>

TempDir::TempDir()
{
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("zorvanta-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream closes on return, so the caller finds the bytes written.
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file;
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& path)
    : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory()
{
    std::filesystem::current_path(previous_);
}
