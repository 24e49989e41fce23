#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

// What may stand in a data folder in place of a plain readable file, made for real.

// A named pipe with nothing writing to it: opening it for reading the usual way waits for a
// writer, and reading it waits for data.
inline void MakeNamedPipe(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    if (mkfifo(path.c_str(), 0644) != 0) {
        throw std::runtime_error("cannot make the named pipe " + path.string());
    }
}

// A Unix socket that nothing listens on any more: opening it fails.
inline void MakeSocket(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof address.sun_path) {
        throw std::runtime_error("the path is too long for a socket: " + path.string());
    }
    std::copy_n(path.c_str(), path.string().size(), address.sun_path);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound =
        bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(descriptor);
    if (!bound) {
        throw std::runtime_error("cannot make the socket " + path.string());
    }
}

// A link to /dev/zero, which reads as zeros without end.
inline void MakeEndlessFile(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_symlink("/dev/zero", path);
}

// A regular file of the given size that takes no room on disk: it reads as zeros.
inline void MakeHollowFile(const std::filesystem::path& path, std::uintmax_t size)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, size);
}

// For a scope, a folder whose contents no one but root may list or open.
class ClosedFolder
{
public:
    explicit ClosedFolder(std::filesystem::path folder) : folder_(std::move(folder))
    {
        std::filesystem::permissions(folder_, std::filesystem::perms::none);
    }
    ~ClosedFolder() { std::filesystem::permissions(folder_, std::filesystem::perms::owner_all); }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

private:
    std::filesystem::path folder_;
};

// For a scope, the calling thread opens files as the user "nobody" would, as a player opens
// game files that another user installed. Root passes every permission check, so a test run as
// root takes nobody's file system identity, which Linux keeps for each thread apart; any other
// user meets the checks already, even on files of their own.
class FilesOpenedAsNobody
{
public:
    FilesOpenedAsNobody()
    {
        if (geteuid() == 0) {
            previousGroup_ = static_cast<gid_t>(setfsgid(Nobody));
            previousUser_ = static_cast<uid_t>(setfsuid(Nobody));
            switched_ = true;
        }
    }
    ~FilesOpenedAsNobody()
    {
        if (switched_) {
            setfsuid(previousUser_);
            setfsgid(previousGroup_);
        }
    }
    FilesOpenedAsNobody(const FilesOpenedAsNobody&) = delete;
    FilesOpenedAsNobody& operator=(const FilesOpenedAsNobody&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    bool switched_ = false;
    uid_t previousUser_ = 0;
    gid_t previousGroup_ = 0;
};
