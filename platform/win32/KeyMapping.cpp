#include "platform/win32/KeyMapping.h"

#include <array>

namespace {

// The scan codes (set 1) of the letter keys, in the order A to Z: the places of QWERTY.
constexpr std::array<std::uint32_t, 26> kLetterScanCodes = {
    0x1e, 0x30, 0x2e, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1f, 0x14, 0x16, 0x2f, 0x11, 0x2d, 0x15, 0x2c};

// Windows' keys the program has codes for beside the letters: its own virtual keys.
bool ProgramKnows(std::uint32_t key)
{
    return (key >= '0' && key <= '9') || (key >= 0x70 && key <= 0x7b) || key == 0x08 ||
           key == 0x09 || key == 0x0d || (key >= 0x10 && key <= 0x13) || key == 0x1b ||
           (key >= 0x20 && key <= 0x28) || key == 0x2d || key == 0x2e;
}

} // namespace

KeyOfMessage KeyOf(std::uint32_t windowsKey, std::uint32_t scanCode, bool extended)
{
    KeyOfMessage key{0, windowsKey};
    if (!extended) {
        for (std::size_t letter = 0; letter < kLetterScanCodes.size(); ++letter) {
            if (kLetterScanCodes[letter] == scanCode) {
                key.virtualKey = 'A' + static_cast<int>(letter);
                return key;
            }
        }
    }
    if (windowsKey >= 'A' && windowsKey <= 'Z') {
        key.virtualKey = static_cast<int>(windowsKey);
    } else if (ProgramKnows(windowsKey)) {
        key.virtualKey = static_cast<int>(windowsKey);
    }
    return key;
}
