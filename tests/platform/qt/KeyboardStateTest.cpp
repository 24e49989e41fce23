/*
 * Sends made-up key events to a window and checks which virtual keys IsKeyDown then reports as
 * held. The state sits in the one KeyboardState instance that the tests share, so the fixture
 * releases all keys before and after each test.
 */
#include "platform/KeyboardState.h"
#include "platform/Form.h"
#include "platform/qt/QtReach.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class KeyboardWindow : public TForm
{
public:
    KeyboardWindow() : TForm(100, 100, clBlack, "Клавиши") {}
};

class KeyboardStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window_->Show();
        KeyboardState::Instance().ReleaseAll();
    }
    void TearDown() override { KeyboardState::Instance().ReleaseAll(); }

    // The event is delivered before this returns, so a test can check the key state on its next
    // line. Setting autoRepeat marks the event as coming from a key that is being held.
    void Send(QEvent::Type type, int qtKey, const QString& text = {}, bool autoRepeat = false)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(&QtWidgetOf(*window_), &event);
    }

    TFormPtr<KeyboardWindow> window_ = CreateForm<KeyboardWindow>();
};

} // namespace

TEST_F(KeyboardStateTest, KeysOfTheGameMapToTheirVirtualKeyCodes)
{
    struct Case
    {
        int qtKey;
        QString text;
        int virtualKey;
    };
    // Letters and digits have their upper-case character as virtual key code. A Cyrillic letter
    // comes with its own code point, 0x0426 for Ц, and has to be turned into the Latin letter on
    // the same key, here W.
    const Case cases[] = {
        {Qt::Key_Escape, "\x1b", 27},
        {Qt::Key_Left, "", 37},
        {Qt::Key_Up, "", 38},
        {Qt::Key_Right, "", 39},
        {Qt::Key_Down, "", 40},
        {Qt::Key_Insert, "", 45},
        {Qt::Key_W, "w", 'W'},
        {Qt::Key_C, "c", 'C'},
        {Qt::Key_5, "5", '5'},
        {Qt::Key_Space, " ", 32},
        {Qt::Key_Return, "\r", 13},
        // The Russian layout on the same keys as W A S D C V.
        {0x0426, "ц", 'W'},
        {0x0424, "ф", 'A'},
        {0x042B, "ы", 'S'},
        {0x0412, "в", 'D'},
        {0x0421, "с", 'C'},
        {0x041C, "м", 'V'},
    };
    // W and C occur twice in the table, so each case must leave its key up, or the later one could
    // pass on a key still held from before.
    for (const auto& c : cases) {
        Send(QEvent::KeyPress, c.qtKey, c.text);
        EXPECT_TRUE(IsKeyDown(c.virtualKey)) << c.virtualKey;
        Send(QEvent::KeyRelease, c.qtKey, c.text);
        EXPECT_FALSE(IsKeyDown(c.virtualKey)) << c.virtualKey;
    }
}

TEST_F(KeyboardStateTest, HeldKeyStaysDownThroughAutoRepeat)
{
    Send(QEvent::KeyPress, Qt::Key_D, "d");
    // Each repeat is a release and a press, both marked as auto-repeat. The marked release must
    // not let the key go; only the plain one after the loop does.
    for (int i = 0; i < 3; ++i) {
        Send(QEvent::KeyRelease, Qt::Key_D, "d", true);
        EXPECT_TRUE(IsKeyDown('D'));
        Send(QEvent::KeyPress, Qt::Key_D, "d", true);
    }
    Send(QEvent::KeyRelease, Qt::Key_D, "d");
    EXPECT_FALSE(IsKeyDown('D'));
}

TEST_F(KeyboardStateTest, LosingTheFocusReleasesEveryKey)
{
    Send(QEvent::KeyPress, Qt::Key_Up);
    Send(QEvent::KeyPress, Qt::Key_A, "a");
    // Sent to the application, not to the window. Once another program is active, the releases of
    // held keys go there, and without this reset the keys would stay down.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
    EXPECT_FALSE(IsKeyDown(VK_UP));
    EXPECT_FALSE(IsKeyDown('A'));
}

TEST_F(KeyboardStateTest, OnlyTheDownBytesCountAsHeld)
{
    struct Case
    {
        std::uint8_t byte;
        bool down;
    };
    // The high bit alone does not make a key held: of the bytes tried, 0x80 and 0x81 count as
    // down, while 0x82 and 0xFF do not.
    const Case cases[] = {{0, false},   {1, false},    {0x80, true},
                          {0x81, true}, {0x82, false}, {0xFF, false}};
    for (const auto& c : cases) {
        KeyboardState::Instance().SetByte('Q', c.byte);
        EXPECT_EQ(IsKeyDown('Q'), c.down) << int(c.byte);
    }
    // Codes just outside 0 to 255 read as not held.
    EXPECT_FALSE(IsKeyDown(-1));
    EXPECT_FALSE(IsKeyDown(256));
}
