#pragma once

#include "tests/screens/ProgramFixture.h"
#include "tests/support/TestSteps.h"
#include "tests/support/WindowManager.h"
#include "tests/support/XInput.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// An enemy on the ship and health that its touch takes below zero: the next tick is a defeat.
inline void LoseAtTheNextTick()
{
    TGameState& state = Form1->State;
    state.Health = 5;
    state.EnemyAlive[1] = true;
    state.EnemyKind[1] = 1;
    state.EnemyX[1] = state.PlayerX - 22;
    state.EnemyY[1] = state.PlayerY - 22;
}

// The dialog that has the keyboard focus, once it shows on the server.
inline QDialog* ActiveDialog()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeWindow());
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

// The button of a box with this label, as Qt writes it ("&Yes"); null where it has none.
inline QPushButton* ButtonLabelled(QWidget& box, const QString& label)
{
    for (auto* button : box.findChildren<QPushButton*>()) {
        if (button->text() == label) {
            return button;
        }
    }
    return nullptr;
}

// The whole program on the test's own X server (see tests/support/DisplayMain.cpp), its
// dialogs shown for real, and a person's hands on the keyboard and mouse.
class OnDisplay : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A key still held on the server would reach the next test's windows.
        for (const char* key : heldKeys_) {
            input.KeyUp(key);
        }
    }

    // Clicks a point of a window's client area with a real mouse button.
    void ClickAt(TForm& form, int x, int y, int button = 1)
    {
        const QPoint at = QtWidgetOf(form).mapToGlobal(QPoint(x, y));
        input.Click(at.x(), at.y(), button);
    }

    // Holds a key until Release or the end of the test.
    void Hold(const char* key)
    {
        input.KeyDown(key);
        heldKeys_.push_back(key);
    }
    void Release(const char* key)
    {
        input.KeyUp(key);
        std::erase(heldKeys_, key);
    }

    // The window has the keyboard focus and shows on the server.
    static bool Active(TForm& form)
    {
        return form.Visible() && QApplication::activeWindow() == &QtWidgetOf(form);
    }

    // The message box with this text, open and holding the keyboard focus; null otherwise.
    static QMessageBox* ActiveBox(const char* text)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
        return box != nullptr && box->isVisible() && box->text() == QString::fromUtf8(text)
                   ? box
                   : nullptr;
    }

    // From the menu into a running game with the focus in the game window. No wave comes
    // for the length of a test, however slow the machine: the ship stays whole.
    void StartGame(TestSteps& steps)
    {
        steps
            .Then(
                "the menu", [] { return Active(*Form2); },
                [this] {
                    Form1->State.SpawnTimer = 1000000;
                    ClickAt(*Form2, 90, 100);
                })
            .Then("the game", [] { return Active(*Form1) && Form1->Timer1.Enabled(); });
    }

    // Each of the program's boxes over a running game: how the player opens it, what follows
    // once it shows, the key that answers it, and whether that answer leads to the menu (or
    // else back into the game).
    struct BoxOpening
    {
        std::string name;
        std::function<void()> open;
        std::function<void()> shown;
        const char* answer;
        bool toMenu;
    };
    std::vector<BoxOpening> EveryBox()
    {
        return {
            {"the return question", [this] { input.Key("Escape"); }, [] {}, "Escape", false},
            {"the code prompt", [this] { Hold("Insert"); }, [this] { Release("Insert"); }, "Escape",
             false},
            {"the defeat message", [] { LoseAtTheNextTick(); }, [] {}, "Return", true},
        };
    }

    ProgramWindows program;
    XInput input;

private:
    std::vector<const char*> heldKeys_;
};

// A window manager on the test's X server, unless the desktop is to have none, from before the
// program's windows are made to after they are gone.
class ManagedDesktop
{
protected:
    explicit ManagedDesktop(bool managed = true)
        : manager(managed ? WindowManager::Start(
                                std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "", whyNoManager)
                          : nullptr)
    {
    }

    std::string whyNoManager;
    std::unique_ptr<WindowManager> manager;
};

// The whole program on a desktop that a window manager runs, as most players have it.
class OnManagedDisplay : protected ManagedDesktop, public OnDisplay
{
protected:
    void SetUp() override { ASSERT_NE(manager, nullptr) << whyNoManager; }
};

// The two desktops a player may have: the bare X server, where the program alone stacks and
// focuses its windows, and one that a window manager runs.
struct Desktop
{
    const char* name;
    bool managed;
};
inline constexpr Desktop kDesktops[] = {{"bare", false}, {"managed", true}};
inline void PrintTo(const Desktop& desktop, std::ostream* out)
{
    *out << desktop.name;
}

// The whole program on each of the desktops in turn (INSTANTIATE_TEST_SUITE_P over kDesktops).
class OnEachDesktop : public ::testing::WithParamInterface<Desktop>,
                      protected ManagedDesktop,
                      public OnDisplay
{
protected:
    OnEachDesktop() : ManagedDesktop(GetParam().managed) {}
    void SetUp() override
    {
        if (GetParam().managed) {
            ASSERT_NE(manager, nullptr) << whyNoManager;
        }
    }
};

inline constexpr const char* ReturnQuestion = "Вы действительно хотите вернуться в меню?";
inline constexpr const char* DefeatMessage = "Вы проиграли!!!";
