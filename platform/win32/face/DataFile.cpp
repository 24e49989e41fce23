// The game's data files on Windows: opened by their UTF-16 names, told apart by volume and
// file index. Windows has no named pipes or devices among a folder's files, so what is refused
// is a folder, or anything not a file on disk.

#include "platform/DataFile.h"
#include "platform/win32/face/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace {

// Asks Windows for its English message and trims the line end and full stop, so the words can
// stand inside a longer sentence. A code without a message comes back as its number, such as
// "error 1234".
std::string SystemWords(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring words(text != nullptr ? text : L"", length);
    LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L'.' || words.back() == L' ')) {
        words.pop_back();
    }
    return words.empty() ? "error " + std::to_string(error) : Narrow(words);
}

// 100-nanosecond ticks since 1601 as nanoseconds since 1970.
std::int64_t UnixNanoseconds(const FILETIME& time)
{
    // The 1970 epoch in those ticks: a time one second after it is 10,000,000 ticks past this and
    // gives 1,000,000,000.
    constexpr std::int64_t TicksTo1970 = 116444736000000000;
    const std::int64_t ticks =
        (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - TicksTo1970) * 100;
}

} // namespace

// Each check that fails leaves its reason in failure_ and closes the handle; descriptor_ and
// identity_ are set only once all have passed.
TDataFile::TDataFile(const std::string& nativePath, std::int64_t largestSize,
                     const std::string& kind)
{
    const std::wstring path = Wide(nativePath);
    // The backup flag lets a folder open too, so it reaches the attribute check below instead of
    // failing here as access denied.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        missing_ = why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND;
        failure_ = SystemWords(why);
        return;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file, &information) == FALSE) {
        failure_ = SystemWords(GetLastError());
        CloseHandle(file);
        return;
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        failure_ = "it is not a regular file but a folder";
        CloseHandle(file);
        return;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        failure_ = "it is not a regular file but a device";
        CloseHandle(file);
        return;
    }
    // A high half of 1 and a low half of 0 make 4294967296 bytes. A size equal to largestSize is
    // still accepted.
    const std::int64_t size =
        (static_cast<std::int64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if (size > largestSize) {
        failure_ = "the file is larger than any " + kind + " the game accepts (" +
                   std::to_string(size) + " bytes, at most " + std::to_string(largestSize) + ")";
        CloseHandle(file);
        return;
    }
    // On success the descriptor owns the handle, so from then on only _close may end it. Binary
    // mode keeps line ends untranslated, so the bytes read can match the size.
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) {
        failure_ = std::strerror(errno);
        CloseHandle(file);
        return;
    }
    descriptor_ = descriptor;
    identity_ = {information.dwVolumeSerialNumber,
                 (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                     information.nFileIndexLow,
                 size, UnixNanoseconds(information.ftLastWriteTime)};
}

TDataFile::~TDataFile()
{
    if (descriptor_ >= 0) {
        _close(descriptor_);
    }
}

// Rewinds first, so it can be called again. The buffer needs room for Size() bytes; the result is
// the count read, or -1 with failure_ set.
std::int64_t TDataFile::ReadAll(char* into)
{
    if (_lseeki64(descriptor_, 0, SEEK_SET) < 0) {
        failure_ = std::strerror(errno);
        return -1;
    }
    std::int64_t done = 0;
    while (done < Size()) {
        const std::int64_t left = Size() - done;
        // _read returns an int, so one pass asks for at most 1 GiB.
        const int got = _read(descriptor_, into + done,
                              static_cast<unsigned>(std::min<std::int64_t>(left, 1 << 30)));
        if (got < 0) {
            failure_ = std::strerror(errno);
            return -1;
        }
        // The file may have been cut short since it was opened, as writers are let in; the count
        // is then below Size().
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

// The caller must now close the descriptor; the destructor sees -1 and leaves it alone.
int TDataFile::Release()
{
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}
