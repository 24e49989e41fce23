/*
 * Turns a Qt key event into one virtual-key code, trying the key's place on the keyboard first and
 * its Qt key value second. On X and Wayland the scan code alone settles a letter key. Other keys,
 * and letters elsewhere, go by the Qt value through the Latin letters, digits and function keys,
 * then the Russian letters, then a switch of named keys; what matches nothing gives 0.
 */
#include "platform/qt/KeyEvents.h"

#include "platform/KeyboardState.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>

namespace {

// The keyboard's own codes (XKB's, which X and Wayland both give) for the letter keys, in the
// order A to Z, so a letter key counts by its place on the keyboard whatever layout is active.
constexpr std::array<int, 26> kLetterScanCodes = {38, 56, 54, 40, 26, 41, 42, 43, 31,
                                                  44, 45, 46, 58, 57, 32, 33, 24, 27,
                                                  39, 28, 30, 55, 25, 53, 29, 52};

// The Russian layout's letters, by the Latin letter on the same key (ЙЦУКЕН over QWERTY).
struct CyrillicKey
{
    // Upper case, since Qt reports a letter key as its capital's code point and the lookup
    // compares the two directly.
    char32_t letter;
    char latin;
};
constexpr CyrillicKey kCyrillicKeys[] = {
    {U'Й', 'Q'}, {U'Ц', 'W'}, {U'У', 'E'}, {U'К', 'R'}, {U'Е', 'T'}, {U'Н', 'Y'}, {U'Г', 'U'},
    {U'Ш', 'I'}, {U'Щ', 'O'}, {U'З', 'P'}, {U'Ф', 'A'}, {U'Ы', 'S'}, {U'В', 'D'}, {U'А', 'F'},
    {U'П', 'G'}, {U'Р', 'H'}, {U'О', 'J'}, {U'Л', 'K'}, {U'Д', 'L'}, {U'Я', 'Z'}, {U'Ч', 'X'},
    {U'С', 'C'}, {U'М', 'V'}, {U'И', 'B'}, {U'Т', 'N'}, {U'Ь', 'M'},
};

int LetterFromScanCode(quint32 scanCode)
{
    // On other platforms the same numbers can mean other keys, so the caller is left to the Qt key
    // value.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) {
        return 0;
    }
    const auto found =
        std::find(kLetterScanCodes.begin(), kLetterScanCodes.end(), static_cast<int>(scanCode));
    // The index is the distance from A: scan code 24 stands at index 16, and 'A' + 16 is 'Q'.
    return found == kLetterScanCodes.end()
               ? 0
               : 'A' + static_cast<int>(found - kLetterScanCodes.begin());
}

} // namespace

int VirtualKeyOf(const QKeyEvent& event)
{
    // Comes before the Qt value, which follows the layout: on a French keyboard the key with scan
    // code 24 types A but counts as Q.
    if (const int letter = LetterFromScanCode(event.nativeScanCode())) {
        return letter;
    }
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return 'A' + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return '0' + (key - Qt::Key_0);
    }
    // F1 gives 112 and F12 gives 123; higher function keys end in 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return 112 + (key - Qt::Key_F1);
    }
    for (const auto& cyrillic : kCyrillicKeys) {
        if (key == static_cast<int>(cyrillic.letter)) {
            return cyrillic.latin;
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Pause:
        return VK_PAUSE;
    default:
        return 0;
    }
}
