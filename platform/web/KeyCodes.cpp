/*
 * Translates between the page's key code strings, virtual keys and key numbers. One index ties
 * them together: Codes lists the strings in a fixed order, VirtualKeyAt works out the virtual key
 * for the same position, and the key number is the index plus one. PageKeyOf searches by string,
 * and PageKeyCode goes back from number to string.
 */
#include "platform/web/KeyCodes.h"

#include "platform/KeyboardState.h"

#include <array>
#include <string>

namespace {

struct NamedKey
{
    std::string_view code;
    int virtualKey;
};

// Letters and digits count by their place: "KeyQ" is Q on AZERTY as on ЙЦУКЕН.
constexpr int kOtherCount = 23;
// The order fixes the key numbers: an entry put in the middle shifts those after it. With
// kOtherCount above the number of entries, the last codes would be empty strings.
constexpr std::array<NamedKey, kOtherCount> kOtherKeys = {{
    {"Backspace", 8},       {"Tab", 9},
    {"Enter", VK_RETURN},   {"NumpadEnter", VK_RETURN},
    {"ShiftLeft", 16},      {"ShiftRight", 16},
    {"ControlLeft", 17},    {"ControlRight", 17},
    {"AltLeft", 18},        {"AltRight", 18},
    {"Pause", VK_PAUSE},    {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},    {"PageUp", 33},
    {"PageDown", 34},       {"End", 35},
    {"Home", 36},           {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},     {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN}, {"Insert", VK_INSERT},
    {"Delete", 46},
}};
constexpr int kLetters = 26;
constexpr int kDigits = 10;
constexpr int kFunctionKeys = 12;

// Letters first, then digits, function keys and the rest: the numbers the backend gives keys.
const std::array<std::string, kLetters + kDigits + kFunctionKeys + kOtherCount>& Codes()
{
    // Built on the first call and kept, so views of these strings outlast the calls that return
    // them.
    static const auto codes = [] {
        std::array<std::string, kLetters + kDigits + kFunctionKeys + kOtherCount> all;
        int at = 0;
        for (int letter = 0; letter < kLetters; ++letter) {
            all[at++] = std::string("Key") + static_cast<char>('A' + letter);
        }
        for (int digit = 0; digit < kDigits; ++digit) {
            all[at++] = std::string("Digit") + static_cast<char>('0' + digit);
        }
        for (int function = 1; function <= kFunctionKeys; ++function) {
            all[at++] = "F" + std::to_string(function);
        }
        for (int other = 0; other < kOtherCount; ++other) {
            all[at++] = std::string(kOtherKeys[other].code);
        }
        return all;
    }();
    return codes;
}

// Its ranges must follow the order in Codes; the index is not checked. Index 26 is "Digit0" and
// gives '0'; index 36 is "F1" and gives 112.
int VirtualKeyAt(int index)
{
    if (index < kLetters) {
        return 'A' + index;
    }
    if (index < kLetters + kDigits) {
        return '0' + (index - kLetters);
    }
    if (index < kLetters + kDigits + kFunctionKeys) {
        return 112 + (index - kLetters - kDigits);
    }
    return kOtherKeys[index - kLetters - kDigits - kFunctionKeys].virtualKey;
}

} // namespace

PageKey PageKeyOf(std::string_view code)
{
    const auto& codes = Codes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == code) {
            // "Enter" is at 50 and "NumpadEnter" at 51: both give VK_RETURN, but their numbers, 51
            // and 52, tell them apart.
            return {VirtualKeyAt(static_cast<int>(i)), static_cast<int>(i) + 1};
        }
    }
    return {};
}

std::string_view PageKeyCode(int number)
{
    const auto& codes = Codes();
    // Valid numbers run from 1 to 71; others, zero included, give an empty view.
    if (number < 1 || number > static_cast<int>(codes.size())) {
        return {};
    }
    return codes[number - 1];
}
