#include "platform/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a file that is not a regular one is, in a player's words.
std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "no ordinary file";
}

} // namespace

TDataFile::TDataFile(const std::string& nativePath, std::int64_t largestSize,
                     const std::string& kind)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    const int descriptor = open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int why = errno;
        missing_ = why == ENOENT || why == ENOTDIR;
        failure_ = std::strerror(why);
        // A socket, or a device with no driver behind it, cannot be opened at all ("No such
        // device or address"); what stands there says more.
        struct stat status = {};
        if (why == ENXIO && stat(nativePath.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            failure_ = "it is not a regular file but " + KindOf(status.st_mode);
        }
        return;
    }
    struct stat status = {};
    if (fstat(descriptor, &status) != 0) {
        failure_ = std::strerror(errno);
        close(descriptor);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        failure_ = "it is not a regular file but " + KindOf(status.st_mode);
        close(descriptor);
        return;
    }
    if (status.st_size > largestSize) {
        failure_ = "the file is larger than any " + kind + " the game accepts (" +
                   std::to_string(status.st_size) + " bytes, at most " +
                   std::to_string(largestSize) + ")";
        close(descriptor);
        return;
    }
    // A regular file is read as it is: reads of it never wait for a writer.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    descriptor_ = descriptor;
    identity_ = {static_cast<std::uint64_t>(status.st_dev),
                 static_cast<std::uint64_t>(status.st_ino), status.st_size,
                 std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

TDataFile::~TDataFile()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

std::int64_t TDataFile::ReadAll(char* into)
{
    std::int64_t done = 0;
    while (done < Size()) {
        // pread may return less than asked: of 10 bytes, a first read of 4 leaves 6 to ask for at
        // offset 4. It does not move the descriptor's own offset, so after Release the caller
        // still starts at byte 0.
        const ssize_t got = pread(descriptor_, into + done, static_cast<std::size_t>(Size() - done),
                                  static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failure_ = std::strerror(errno);
            return -1;
        }
        // Zero means the end came before Size() bytes; without this the loop would never finish.
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

int TDataFile::Release()
{
    const int descriptor = descriptor_;
    // With -1 here the destructor leaves the caller's descriptor open.
    descriptor_ = -1;
    return descriptor;
}
