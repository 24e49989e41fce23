#pragma once

#include <string_view>

// The keys of a page's keyboard events (KeyboardEvent.code: a key's place, whatever the
// layout) the program has virtual-key codes for, numbered from 1 as the backend's own codes.
struct PageKey
{
    int virtualKey = 0;
    int number = 0;
};

// The key for a code; zeros for a key the program has no code for.
PageKey PageKeyOf(std::string_view code);
// The code of a key by its number, for asking the page whether it is held; empty past the last.
std::string_view PageKeyCode(int number);
