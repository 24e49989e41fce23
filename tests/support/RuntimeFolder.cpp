/*
 * Sets XDG_RUNTIME_DIR for the object's lifetime only if it is unset or empty; a failed mkdtemp
 * leaves made_ empty, so the destructor touches nothing.
 */
#include "tests/support/RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

RuntimeFolder::RuntimeFolder()
{
    const char* named = std::getenv("XDG_RUNTIME_DIR");
    if (named != nullptr && *named != 0) {
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvanta-runtime-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    made_ = pattern;
    setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder()
{
    if (made_.empty()) {
        return;
    }
    unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(made_, ignored);
}
