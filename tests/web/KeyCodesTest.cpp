// The page's key codes as the program's virtual keys, and the JSON the page is handed, run
// under Node: a table of cases, each failure named.
#include "platform/web/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "platform/web/WebControls.h"

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void Expect(bool holds, const std::string& what)
{
    if (!holds) {
        std::fprintf(stderr, "failed: %s\n", what.c_str());
        ++failures;
    }
}

struct KeyCase
{
    const char* code;
    int virtualKey;
};

// Letters and digits by their place; the keys the game reads; both Enters; keys it has no
// code for.
constexpr KeyCase kKeys[] = {
    {"KeyA", 'A'},
    {"KeyZ", 'Z'},
    {"KeyW", 'W'},
    {"KeyP", 'P'},
    {"Digit0", '0'},
    {"Digit9", '9'},
    {"F1", 112},
    {"F11", VK_F11},
    {"F12", 123},
    {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"Pause", VK_PAUSE},
    {"Insert", VK_INSERT},
    {"ShiftLeft", 16},
    {"ShiftRight", 16},
    {"Backspace", 8},
    {"Delete", 46},
    {"F13", 0},
    {"IntlBackslash", 0},
    {"", 0},
    {"keya", 0},
    {"Key", 0},
};

} // namespace

int main()
{
    for (const KeyCase& key : kKeys) {
        const PageKey found = PageKeyOf(key.code);
        Expect(found.virtualKey == key.virtualKey, std::string(key.code) + " gives " +
                                                       std::to_string(found.virtualKey) + ", not " +
                                                       std::to_string(key.virtualKey));
        Expect((found.number != 0) == (key.virtualKey != 0),
               std::string(key.code) + " is numbered only when known");
    }
    // Every number names its code back, each one once, and fits the backend's 256 codes.
    int count = 0;
    for (int number = 1; !PageKeyCode(number).empty(); ++number) {
        const std::string code(PageKeyCode(number));
        Expect(PageKeyOf(code).number == number, code + " comes back as its number");
        ++count;
    }
    Expect(count > 60 && count < 256, "the codes fit the backend's key codes");
    Expect(PageKeyCode(0).empty() && PageKeyCode(count + 1).empty(), "no code outside them");

    Expect(JsonList({}) == "[]", "an empty list");
    Expect(JsonList({"Да", "a\"b", "c\\d", "e\nf"}) == R"(["Да","a\"b","c\\d","e\u000af"])",
           "texts are quoted, their quotes, backslashes and control characters escaped");
    if (failures == 0) {
        std::puts("ok: the page's keys and JSON");
    }
    return failures == 0 ? 0 : 1;
}
