#pragma once

#include <string>

// The program's texts are UTF-8; Windows' own are UTF-16.
std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);
// A character of UTF-16 code units as WM_CHAR brings them, one or a surrogate pair.
char32_t CodePointOf(char16_t high, char16_t low);
