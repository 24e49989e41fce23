#pragma once

#include <cstdint>
#include <string>

// What tells one state of a file on disk from another: the same file, unchanged, keeps it.
struct TFileIdentity
{
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// One of the game's picture or sound files, open for reading, or why it is not. Only a regular
// file no larger than the bound given is opened: a named pipe would stop the program in
// open(2) or read(2) until something wrote to it, a device such as /dev/zero would be read
// without end, and a folder holds no bytes, so each of them is refused before a byte is read,
// and so is a file larger than any the game accepts. Nothing here waits: the file is opened
// without blocking and looked at through the descriptor it was opened with.
class TDataFile
{
public:
    // `kind` names what the file should hold ("picture", "sound") in the refusal of a file
    // too large.
    TDataFile(const std::string& nativePath, std::int64_t largestSize, const std::string& kind);
    ~TDataFile();
    TDataFile(const TDataFile&) = delete;
    TDataFile& operator=(const TDataFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    // Why the file was refused: the system's words for what open(2) met ("No such file or
    // directory", "Permission denied") or the game's own.
    const std::string& Failure() const { return failure_; }
    // Whether it was refused for want of such a file.
    bool Missing() const { return missing_; }
    const TFileIdentity& Identity() const { return identity_; }
    std::int64_t Size() const { return identity_.Size; }

    // Reads the file from its start into `into`, which has room for Size() bytes. Returns how
    // many were read, fewer when the file was cut short since it was opened, or -1 when reading
    // failed (Failure then says why).
    std::int64_t ReadAll(char* into);
    // Hands the open descriptor to the caller, who closes it from then on.
    int Release();

private:
    int descriptor_ = -1;
    bool missing_ = false;
    std::string failure_;
    TFileIdentity identity_;
};
