#pragma once

#include <cstdint>

// What a key message of Windows means to the program: its virtual-key code (0 for a key the
// program has no code for), and the code the keyboard is asked about later.
struct KeyOfMessage
{
    int virtualKey = 0;
    // Windows' own virtual key, which GetAsyncKeyState answers for.
    std::uint32_t keyCode = 0;
};

// The key of a WM_KEYDOWN or WM_KEYUP: its wParam (Windows' virtual key) and the scan code and
// extended flag of its lParam. Letters count by their place on the keyboard, by scan code, so
// W A S D are where they are on QWERTY whatever the layout; every other key keeps Windows'
// virtual key, whose codes the program's are.
KeyOfMessage KeyOf(std::uint32_t windowsKey, std::uint32_t scanCode, bool extended);
