/*
 * Converts text between UTF-8 and UTF-16, calling Windows once to measure and once to fill a
 * string of that length. Empty text returns early, because Windows treats a zero length as an
 * error.
 */
#include "platform/win32/face/WideText.h"

#include <windows.h>

std::wstring Wide(const std::string& text)
{
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

// Valid only for a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
char32_t CodePointOf(char16_t high, char16_t low)
{
    return 0x10000 + ((static_cast<char32_t>(high) - 0xd800) << 10) +
           (static_cast<char32_t>(low) - 0xdc00);
}
