#include "game/Explosions.h"
#include "game/GameStartUp.h"
#include "platform/DrawingShortcuts.h"
#include "platform/Random.h"
#include "tests/screens/ProgramFixture.h"
#include "tests/support/PixelImage.h"

#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QHash>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// What a window shows on the screen: the pixels that its repaints left in its backing store,
// which keeps whatever a repaint did not reach. Empty while the window is hidden.
QImage OnScreen(TForm& form)
{
    QWidget& widget = QtWidgetOf(form);
    QBackingStore* store = widget.isVisible() ? widget.backingStore() : nullptr;
    const auto* pixels = store != nullptr ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    if (pixels == nullptr) {
        return {};
    }
    return pixels->copy(0, 0, widget.width(), widget.height())
        .convertToFormat(QImage::Format_RGB32);
}

// Every pixel of a picture in 128 bits: a session shows hundreds of frames, too many to keep.
std::string Fingerprint(const QImage& picture)
{
    if (picture.isNull()) {
        return "hidden";
    }
    const QByteArrayView pixels(picture.constBits(), picture.sizeInBytes());
    return std::to_string(qHashBits(pixels.data(), pixels.size(), 1)) + "/" +
           std::to_string(qHashBits(pixels.data(), pixels.size(), 2));
}

// What a session showed: every frame of every window on the screen, and what the arena held.
struct Session
{
    std::vector<std::string> Frames;
    std::set<std::string> GameFrames;
    int MostEnemies = 0;
    int MostExplosions = 0;
    int MostPopups = 0;
    // Steps after which a window showed something other than its whole client area as it is
    // now, as a repaint of everything would show it.
    std::vector<std::string> Stale;
};

int Count(const auto& flags, int size)
{
    int count = 0;
    for (int i = 1; i <= size; ++i) {
        count += flags[i] ? 1 : 0;
    }
    return count;
}

// The detail list's text field shows a caret that blinks on the clock; a session on a busy
// machine would catch it in another phase than the session it is held against.
struct SteadyCaret
{
    SteadyCaret() : flashTime(QApplication::cursorFlashTime())
    {
        QApplication::setCursorFlashTime(0);
    }
    ~SteadyCaret() { QApplication::setCursorFlashTime(flashTime); }
    SteadyCaret(const SteadyCaret&) = delete;
    SteadyCaret& operator=(const SteadyCaret&) = delete;
    int flashTime;
};

// The same person at the same program: the menu, the options (choosing the richest explosions),
// both help pages, then a game with the gun held at a sweeping aim while the first waves come,
// a nova among them, a pause, and back to the menu. The timers fire only when the session fires
// them, each as the message loop would: the running ones, menu, game, options and help.
Session PlayTheSession()
{
    const SteadyCaret caret;
    RunningProgram program(std::vector<TDialogAnswer>{{mrYes, {}}});
    // The message loop runs between steps, for the windows to appear and repaint; the timers
    // must not fire from it on their own.
    for (TTimer* timer : {&Form1->Timer1, &Form2->Timer1, &Form3->Timer1, &Form4->Timer1}) {
        timer->SetInterval(1 << 30);
    }
    // The game window's start-up drew from the clock: drawn again from a fixed seed.
    TGameState& state = Form1->State;
    RandSeed(20261216);
    BuildExplosionTemplates(state);
    PlaceStars(state);
    SetStartUpValues(state);

    Session session;
    const auto record = [&](const std::string& step) {
        QCoreApplication::processEvents();
        std::string frame = step;
        for (TForm* form : std::initializer_list<TForm*>{Form1, Form2, Form3, Form4}) {
            const QImage shown = OnScreen(*form);
            frame += " | " + Fingerprint(shown);
            // The options window's controls cover part of its client area.
            if (form != Form3 && !shown.isNull() && shown != ImageOf(form->Canvas().Buffer())) {
                session.Stale.push_back(step + " in " + form->Caption());
            }
        }
        session.Frames.push_back(frame);
        if (Form1->Visible()) {
            session.GameFrames.insert(Fingerprint(OnScreen(*Form1)));
            session.MostEnemies =
                std::max(session.MostEnemies, Count(state.EnemyAlive, MaxEnemies));
            session.MostExplosions =
                std::max(session.MostExplosions, Count(state.ExplosionActive, MaxExplosions));
            session.MostPopups = std::max(session.MostPopups, Count(state.PopupActive, MaxPopups));
        }
    };
    const auto ticks = [&](int count, const std::string& step) {
        for (int tick = 1; tick <= count; ++tick) {
            for (TForm* form : std::initializer_list<TForm*>{Form2, Form1, Form3, Form4}) {
                TTimer& timer = form == Form1   ? Form1->Timer1
                                : form == Form2 ? Form2->Timer1
                                : form == Form3 ? Form3->Timer1
                                                : Form4->Timer1;
                if (timer.Enabled()) {
                    timer.Fire();
                }
            }
            record(step + " tick " + std::to_string(tick));
        }
    };

    record("menu shown");
    ticks(60, "menu");
    Click(*Form2, 100, 240);
    ticks(5, "options");
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(&QtWidgetOf(Form3->ComboBox1), Qt::Key_Down);
    }
    ticks(3, "options, highest detail chosen");
    Click(*Form3, 190, 460);
    ticks(5, "menu again");
    Click(*Form2, 100, 200);
    ticks(5, "help, first page");
    Click(*Form4, 330, 470);
    ticks(5, "help, second page");
    Click(*Form4, 190, 460);
    ticks(5, "menu after the help");

    Click(*Form2, 90, 100);
    record("game started");
    QTest::mousePress(&QtWidgetOf(*Form1), Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
    for (int tick = 0; tick < 320; ++tick) {
        const double turn = tick * 0.05;
        QTest::mouseMove(&QtWidgetOf(*Form1), QPoint(400 + static_cast<int>(250 * std::sin(turn)),
                                                     300 + static_cast<int>(250 * std::cos(turn))));
        if (tick == 230) {
            QTest::mouseClick(&QtWidgetOf(*Form1), Qt::RightButton);
        }
        ticks(1, "game " + std::to_string(tick));
    }
    TurnWheel(QtWidgetOf(*Form1), 120);
    ticks(3, "game, paused");
    TurnWheel(QtWidgetOf(*Form1), -120);
    ticks(3, "game, going on");
    PressEscape(*Form1);
    ticks(10, "menu after the game");
    return session;
}

// Restores the shortcuts however the test ends.
struct DrawingInFull
{
    DrawingInFull() { SetDrawingShortcuts(false); }
    ~DrawingInFull() { SetDrawingShortcuts(true); }
    DrawingInFull(const DrawingInFull&) = delete;
    DrawingInFull& operator=(const DrawingInFull&) = delete;
};

} // namespace

TEST(ShownFrames, EveryFrameOnTheScreenIsTheOneThatDrawingEverythingInFullShows)
{
    ASSERT_TRUE(DrawingShortcuts());
    const Session shortcuts = PlayTheSession();
    Session inFull;
    {
        const DrawingInFull plain;
        inFull = PlayTheSession();
    }

    // The session is worth comparing: a busy arena, and a game window that kept changing.
    EXPECT_GE(shortcuts.MostEnemies, 5);
    EXPECT_GE(shortcuts.MostExplosions, 5);
    EXPECT_GE(shortcuts.MostPopups, 1);
    EXPECT_GT(shortcuts.GameFrames.size(), 300u);

    EXPECT_EQ(shortcuts.Stale, std::vector<std::string>{});
    EXPECT_EQ(inFull.Stale, std::vector<std::string>{});
    ASSERT_EQ(shortcuts.Frames.size(), inFull.Frames.size());
    for (std::size_t i = 0; i < shortcuts.Frames.size(); ++i) {
        ASSERT_EQ(shortcuts.Frames[i], inFull.Frames[i]) << "frame " << i;
    }
}
