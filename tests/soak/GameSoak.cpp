/*
 * Plays the program at random for a given number of game ticks and stops at the first sign of
 * trouble. Each step sends one random input to the window that is showing, then fires the game's
 * timer by hand and checks the game state. Dialogs that come up on the way are answered by a
 * callback, which counts the expected ones and records any other as a failure. Inputs, callback
 * and checks share the counters and one failure text, and that text ends the loop. The four
 * windows must exist before a run starts.
 */
#include "tests/soak/GameSoak.h"

#include "platform/Random.h"
#include "platform/qt/QtReach.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Answer compares these texts with the whole text of a box. If the game's wording changes and
// these do not, the box counts as unexpected and ends the soak.
constexpr const char* ReturnQuestion = "Вы действительно хотите вернуться в меню?";
constexpr const char* DefeatMessage = "Вы проиграли!!!";
constexpr const char* FullStockCode = "load max";

// The ship's limits and the longest an approaching enemy steps in.
constexpr std::int32_t ShipMin = 11;
constexpr std::int32_t ShipMax = 1489;
constexpr std::int32_t InnermostStep = 50;
// The files the sound manager decodes: the shot, the hit and the music.
constexpr int SoundFiles = 3;
// The small windows redraw on their own timers; the soak fires them every so many steps.
constexpr std::int64_t SmallWindowPeriod = 64;
// The message loop runs every so many steps, without its timers: they would run ticks that the
// soak does not count. It delivers what Qt posts (window updates) and what the window system
// queues (a shown window's expose events), which would otherwise pile up for the whole soak.
constexpr std::int64_t PostedEventsPeriod = 64;

const int kMovementKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                             Qt::Key_W,    Qt::Key_A,     Qt::Key_S,  Qt::Key_D};

// Here button is the one that changed, NoButton for a move, and held is what is down after the
// event: a left press passes LeftButton for both, its release passes NoButton as held. The event
// is delivered directly, so its handlers have run on return.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// The tables count from 1 to Count. Every slot is looked at, including those not in use at the
// moment.
template <typename Table>
bool AllFinite(const Table& table)
{
    for (int i = 1; i <= Table::Count; ++i) {
        if (!std::isfinite(table[i])) {
            return false;
        }
    }
    return true;
}

bool InRange(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return value >= low && value <= high;
}

} // namespace

// The callback captures this object, so it must not stay installed longer than the object lives.
// The one it replaces is kept for the destructor.
TGameSoak::TGameSoak(std::uint64_t seed) : random_(seed)
{
    previousAnswerer_ =
        SetDialogAnswerer([this](const TDialogRequest& request) { return Answer(request); });
    // The soak's own generator and the game's both start from the one seed; with either left out,
    // a failure could not be repeated from its seed.
    RandSeed(seed);
}

TGameSoak::~TGameSoak()
{
    SetDialogAnswerer(std::move(previousAnswerer_));
}

// Called while the program waits for a dialog's answer, so in the middle of an input or a timer
// tick that Run started.
TDialogAnswer TGameSoak::Answer(const TDialogRequest& request)
{
    if (request.IsInput) {
        ++counts_.CodePrompts;
        if (Chance(300)) {
            ++counts_.FullStockCodes;
            return {mrOk, FullStockCode};
        }
        return Chance(300) ? TDialogAnswer{mrOk, "load min"} : TDialogAnswer{mrCancel, {}};
    }
    if (request.Text == ReturnQuestion) {
        if (Chance(400)) {
            ++counts_.ReturnsToMenu;
            return {mrYes, {}};
        }
        ++counts_.StaysInGame;
        return {mrNo, {}};
    }
    if (request.Text == DefeatMessage) {
        ++counts_.Defeats;
        return {mrOk, {}};
    }
    // Any other box is a failure the program reported, such as an exception in a handler.
    if (failure_.empty()) {
        // Only the first failure is kept. The box is still answered, so the code that opened it
        // can return, and Run stops at its next loop test.
        failure_ = "unexpected " + request.Caption + " box: " + request.Text;
    }
    return {mrOk, {}};
}

// Toggles a key: the first call for W records it as held and sends a press, the next one removes
// it and sends the release.
void TGameSoak::PressOrRelease(int qtKey)
{
    const bool held = heldKeys_.erase(qtKey) == 1;
    if (!held) {
        heldKeys_.insert(qtKey);
    }
    // Qt numbers the letter keys in alphabetical order, so the distance from Key_A gives the
    // lower-case letter: Key_C is 2 further on and becomes "c". Other keys carry no text.
    const QString text = qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z
                             ? QString(QChar('a' + (qtKey - Qt::Key_A)))
                             : QString();
    Key(QtWidgetOf(*Form1), held ? QEvent::KeyRelease : QEvent::KeyPress, qtKey, text);
}

// One roll from 0 to 999 picks the action, and the width of each band is its share: 300 in 1000
// for a mouse move, 20 for a right click. Most rolls from 796 up do nothing unless Insert or C is
// held.
void TGameSoak::ActInGame()
{
    QWidget& game = QtWidgetOf(*Form1);
    // Read from the game instead of remembered here, so if the game stops firing by itself, the
    // next trigger roll presses again.
    const Qt::MouseButtons held = Form1->State.Firing ? Qt::LeftButton : Qt::NoButton;
    const std::uint64_t roll = Below(1000);
    if (roll < 300) {
        // Now and then beyond the window's edges, as a fast hand leaves it.
        const QPoint at(static_cast<int>(Below(880)) - 40, static_cast<int>(Below(680)) - 40);
        // The point lies between -40 and 839 across and between -40 and 639 down, up to 40 beyond
        // each edge of the 800 by 600 area.
        SendMouse(game, QEvent::MouseMove, at, Qt::NoButton, held);
    } else if (roll < 400) {
        const QPoint at(static_cast<int>(Below(800)), static_cast<int>(Below(600)));
        if (held) {
            SendMouse(game, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        } else {
            SendMouse(game, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        }
    } else if (roll < 420) {
        // The stock is read before the click is sent, and a click with no nova in stock is not
        // counted.
        if (Form1->State.NovaCount > 0) {
            ++counts_.Novas;
        }
        const QPoint at(static_cast<int>(Below(800)), static_cast<int>(Below(600)));
        // The left button stays in the held set, or a right click during fire would look like the
        // trigger let go.
        SendMouse(game, QEvent::MouseButtonPress, at, Qt::RightButton, held | Qt::RightButton);
        SendMouse(game, QEvent::MouseButtonRelease, at, Qt::RightButton, held);
    } else if (roll < 700) {
        PressOrRelease(kMovementKeys[Below(std::size(kMovementKeys))]);
    } else if (roll < 712) {
        ++counts_.Pauses;
        TurnWheel(game, 120);
    } else if (roll < 760) {
        // Turning down goes on after a pause. It has 48 rolls in 1000 against 12 for turning up,
        // so it comes about every 21 steps.
        TurnWheel(game, -120);
    } else if (roll < 766) {
        ++counts_.Freezes;
        PressOrRelease(Qt::Key_C);
    } else if (roll < 790) {
        PressOrRelease(Qt::Key_V);
    } else if (roll < 793) {
        // Held, Insert asks for a code at every tick until it is let go.
        PressOrRelease(Qt::Key_Insert);
    } else if (roll < 795) {
        PressEscape(*Form1);
    } else if (roll < 796) {
        Form1->Close();
    } else if (heldKeys_.contains(Qt::Key_Insert) && roll < 900) {
        // Extra rolls that can only release. With its own band of 3, a held Insert is let go on
        // 107 rolls in 1000, about 9 steps on average. C gets its turn below 900 only when Insert
        // is not held.
        PressOrRelease(Qt::Key_Insert);
    } else if (heldKeys_.contains(Qt::Key_C) && roll < 950) {
        PressOrRelease(Qt::Key_C);
    }
}

void TGameSoak::ActInMenu()
{
    if (Form3->Visible()) {
        const std::uint64_t roll = Below(10);
        if (roll < 3) {
            QTest::mouseClick(&QtWidgetOf(Form3->CheckBox1), Qt::LeftButton);
        } else if (roll < 6) {
            QTest::keyClick(&QtWidgetOf(Form3->ComboBox1),
                            Below(2) == 0 ? Qt::Key_Up : Qt::Key_Down);
        } else {
            Click(*Form3, 190, 460);
        }
    } else if (Form4->Visible()) {
        Below(2) == 0 ? Click(*Form4, 330, 470) : Click(*Form4, 190, 460);
    } else {
        const std::uint64_t roll = Below(10);
        // Only ticks of the game's timer count towards a run, and eight menu rolls in ten start a
        // game.
        if (roll < 8) {
            ++counts_.Games;
            Click(*Form2, 90, 100);
        } else if (roll < 9) {
            ++counts_.OptionsVisits;
            Click(*Form2, 90, 260);
        } else {
            ++counts_.HelpVisits;
            Click(*Form2, 90, 190);
        }
    }
}

std::string TGameSoak::Run(std::int64_t ticks)
{
    // The tick count carries over between calls: with 500 ticks done, a call for 200 runs up to
    // 700. Steps in the menus do not count.
    const std::int64_t last = ticks_ + ticks;
    for (std::int64_t step = 0; ticks_ < last && failure_.empty(); ++step) {
        try {
            Form1->Visible() ? ActInGame() : ActInMenu();
            // Asked after the input, which may just have closed the game or started one.
            if (Form1->Timer1.Enabled()) {
                Form1->Timer1.Fire();
                ++ticks_;
                counts_.BestScore = std::max(counts_.BestScore, Form1->State.Score);
                // A failure that Answer recorded during this tick is kept in preference to what
                // the state shows afterwards.
                if (std::string broken = CheckState(); !broken.empty() && failure_.empty()) {
                    failure_ = broken;
                }
            }
            if (step % SmallWindowPeriod == 0) {
                Form2->Timer1.Fire();
                Form3->Timer1.Fire();
                Form4->Timer1.Fire();
            }
            if (step % PostedEventsPeriod == 0) {
                QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
            }
        } catch (const std::exception& error) {
            // Caught inside the loop, so that the exception is reported with its tick instead of
            // ending the whole test process.
            failure_ = std::string("exception: ") + error.what();
        } catch (...) {
            failure_ = "an exception of unknown type";
        }
    }
    // The count goes up after the timer has fired, so a broken state found after the 500th tick
    // says 500, while an exception out of that tick says 499.
    return failure_.empty() ? "" : "tick " + std::to_string(ticks_) + ": " + failure_;
}

// Returns the first broken rule as text, or an empty string when all of them hold. It runs after
// each game tick and changes nothing.
std::string TGameSoak::CheckState() const
{
    const TGameState& s = Form1->State;
    if (!AllFinite(s.BulletX) || !AllFinite(s.BulletY) || !AllFinite(s.BulletDX) ||
        !AllFinite(s.BulletDY) || !AllFinite(s.NovaX) || !AllFinite(s.NovaY) ||
        !AllFinite(s.NovaDX) || !AllFinite(s.NovaDY) || !AllFinite(s.EnemyAngle) ||
        !std::isfinite(s.AimX) || !std::isfinite(s.AimY)) {
        return "a position, speed or angle is not a finite number";
    }
    if (!InRange(s.PlayerX, ShipMin, ShipMax) || !InRange(s.PlayerY, ShipMin, ShipMax)) {
        return "the ship left its limits: " + std::to_string(s.PlayerX) + ", " +
               std::to_string(s.PlayerY);
    }
    // What indexes a table or a picture stays inside it.
    for (int e = 1; e <= MaxEnemies; ++e) {
        // Enemy kinds must fit the range of explosion kinds. Slots of dead enemies may hold any
        // value.
        if (s.EnemyAlive[e] && !InRange(s.EnemyKind[e], 1, ExplosionKinds)) {
            return "enemy " + std::to_string(e) + " of kind " + std::to_string(s.EnemyKind[e]);
        }
        // The step is limited only while an enemy approaches; a chasing one is exempt.
        if (s.EnemyAlive[e] && !s.EnemyChasing[e] && !InRange(s.EnemyStep[e], 0, InnermostStep)) {
            return "enemy " + std::to_string(e) + " at step " + std::to_string(s.EnemyStep[e]);
        }
    }
    for (int x = 1; x <= MaxExplosions; ++x) {
        if (s.ExplosionActive[x] && (!InRange(s.ExplosionKind[x], 1, ExplosionKinds) ||
                                     !InRange(s.ExplosionFrame[x], 1, ExplosionFrames))) {
            return "explosion " + std::to_string(x) + " of kind " +
                   std::to_string(s.ExplosionKind[x]) + " at frame " +
                   std::to_string(s.ExplosionFrame[x]);
        }
    }
    for (int p = 1; p <= MaxPopups; ++p) {
        const bool counting = InRange(s.PopupTimer[p], 0, PopupIdle);
        // An active popup may count anywhere from 0 to PopupIdle, but an inactive one must rest
        // exactly at PopupIdle, so an inactive popup left at 0 is reported.
        if (s.PopupActive[p] ? !counting : s.PopupTimer[p] != PopupIdle) {
            return "popup " + std::to_string(p) + " counting " + std::to_string(s.PopupTimer[p]);
        }
    }
    if (s.NovaActive && !InRange(s.NovaFrame, 0, 19)) {
        return "the nova at frame " + std::to_string(s.NovaFrame);
    }
    // The stock is cut back to its cap before the tick's award, which adds a nova or two.
    if (!InRange(s.NovaCount, 0, MaxNovaStock + 2)) {
        return "a stock of " + std::to_string(s.NovaCount) + " novas";
    }
    // Only the upper limit is checked; health at or below zero passes.
    if (s.Health > FullHealth) {
        return "health " + std::to_string(s.Health);
    }
    // Without a sound manager there is nothing to count. With one, more than one buffer per file
    // would mean that a file was decoded again.
    if (s.MusicManager != nullptr && s.MusicManager->DecodedBufferCount() > SoundFiles) {
        return std::to_string(s.MusicManager->DecodedBufferCount()) + " decoded sounds";
    }
    // Each visible window adds 1. Both 0 and 2 are failures, as a change of windows must be
    // complete by the end of a tick.
    const int shown = Form1->Visible() + Form2->Visible() + Form3->Visible() + Form4->Visible();
    if (shown != 1) {
        return std::to_string(shown) + " windows shown";
    }
    return "";
}
