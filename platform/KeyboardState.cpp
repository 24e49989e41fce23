#include "platform/KeyboardState.h"

#include "platform/KeyEvents.h"
#include "platform/KeyboardQuery.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

constexpr std::uint8_t KeyDown = 0x80;

// Hardware key codes of the X server (evdev) for the letter keys, in the order A to Z, so a
// letter key counts by its place on the keyboard whatever layout is active.
constexpr std::array<int, 26> kLetterScanCodes = {38, 56, 54, 40, 26, 41, 42, 43, 31,
                                                  44, 45, 46, 58, 57, 32, 33, 24, 27,
                                                  39, 28, 30, 55, 25, 53, 29, 52};

// The Russian layout's letters, by the Latin letter on the same key (ЙЦУКЕН over QWERTY).
struct CyrillicKey
{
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
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return 0;
    }
    const auto found =
        std::find(kLetterScanCodes.begin(), kLetterScanCodes.end(), static_cast<int>(scanCode));
    return found == kLetterScanCodes.end()
               ? 0
               : 'A' + static_cast<int>(found - kLetterScanCodes.begin());
}

} // namespace

int VirtualKeyOf(const QKeyEvent& event)
{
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

namespace {

// Sees every key event of every window and dialog before it is delivered.
class KeyboardTracker : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // An event that a widget ignores passes here again on its way to the parent;
            // pressing or releasing a key twice changes nothing.
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            const int key = VirtualKeyOf(*keyEvent);
            if (key == 0) {
                break;
            }
            if (event->type() == QEvent::KeyPress) {
                KeyboardState::Instance().PressOnKeyboard(key, keyEvent->nativeScanCode());
            } else if (!keyEvent->isAutoRepeat()) {
                // A held key repeats as release-press pairs: it stays down throughout.
                KeyboardState::Instance().Release(key);
            }
            break;
        }
        case QEvent::ApplicationStateChange:
            // Keys let go in another program never reach us: forget them all.
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive) {
                KeyboardState::Instance().ReleaseAll();
            } else {
                KeyboardState::Instance().MatchKeyboard();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

KeyboardState& KeyboardState::Instance()
{
    static KeyboardState state;
    return state;
}

std::uint8_t KeyboardState::Byte(int key) const
{
    if (key < 0 || key >= 256) {
        return 0;
    }
    return heldByDevice_[key] ? bytes_[key] | KeyDown : bytes_[key];
}

void KeyboardState::SetByte(int key, std::uint8_t value)
{
    if (key >= 0 && key < 256) {
        bytes_[key] = value;
        keyCodes_[key] = 0;
    }
}

void KeyboardState::Press(int key)
{
    PressOnKeyboard(key, 0);
}
void KeyboardState::PressOnKeyboard(int key, std::uint32_t keyCode)
{
    if (key >= 0 && key < 256) {
        bytes_[key] = KeyDown;
        keyCodes_[key] = keyCode;
    }
}
void KeyboardState::Release(int key)
{
    SetByte(key, 0);
}
void KeyboardState::SetHeldByDevice(int key, bool held)
{
    if (key >= 0 && key < 256) {
        heldByDevice_[key] = held;
    }
}

void KeyboardState::ReleaseAll()
{
    std::fill(std::begin(bytes_), std::end(bytes_), 0);
    std::fill(std::begin(heldByDevice_), std::end(heldByDevice_), false);
}

void KeyboardState::MatchKeyboard()
{
    const std::optional<std::bitset<256>> down = KeyCodesDown();
    if (!down) {
        return;
    }
    for (int key = 0; key < 256; ++key) {
        const std::uint32_t code = keyCodes_[key];
        if ((bytes_[key] & KeyDown) != 0 && code != 0 && code < down->size() && !down->test(code)) {
            bytes_[key] = 0;
        }
    }
}

void KeyboardState::Track()
{
    static KeyboardTracker* tracker = nullptr;
    if (tracker == nullptr && qGuiApp != nullptr) {
        tracker = new KeyboardTracker;
        tracker->setParent(qGuiApp);
        qGuiApp->installEventFilter(tracker);
        // The focus coming to a window of the program, back from another program or from a
        // dialog just closed: a key let go on the way was seen by no window of ours.
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, tracker,
                         [](QWindow* focus) {
                             if (focus != nullptr) {
                                 KeyboardState::Instance().MatchKeyboard();
                             }
                         });
    }
}

bool IsKeyDown(int key)
{
    const std::uint8_t byte = KeyboardState::Instance().Byte(key);
    return byte == 128 || byte == 129;
}
