#include "game/GameWindow.h"
#include "platform/KeyboardState.h"
#include "platform/qt/QtReach.h"
#include "tests/support/DialogScript.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A game window whose next tick brings enemies onto the ship.
class Defeat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KeyboardState::Instance().ReleaseAll();
        form->Links.ShowMenu = [this] { ++menuShown; };
        form->Show();
        form->Timer1.SetEnabled(true);
    }
    void TearDown() override { form->Timer1.SetEnabled(false); }

    void PutEnemyOnShip(int slot)
    {
        TGameState& state = form->State;
        state.EnemyAlive[slot] = true;
        state.EnemyChasing[slot] = true;
        state.EnemyKind[slot] = 1;
        state.EnemyX[slot] = state.PlayerX - 22;
        state.EnemyY[slot] = state.PlayerY - 22;
    }

    DialogScript startUp;
    TFormPtr<TForm1> form = CreateForm<TForm1>();
    int menuShown = 0;
};

} // namespace

TEST_F(Defeat, OkLeavesForTheMenuAndTheTickStillRunsToItsEnd)
{
    DialogScript answers({{mrOk, ""}});
    form->State.Health = 5;
    PutEnemyOnShip(1);
    const std::int32_t ticks = form->State.TickCount;
    form->Timer1Timer();

    ASSERT_EQ(answers.Asked.size(), 1u);
    EXPECT_EQ(answers.Asked[0].Text, "Вы проиграли!!!");
    EXPECT_EQ(answers.Asked[0].Caption, "Warning");
    EXPECT_EQ(answers.Asked[0].Buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(form->State.Health, -5);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(menuShown, 1);
    EXPECT_EQ(form->State.TickCount, ticks + 1);
    EXPECT_TRUE(form->State.ExplosionActive[1]);
}

TEST_F(Defeat, MessageClosedWithoutOkLeavesTheGameShownAndHalted)
{
    DialogScript answers({{mrCancel, ""}});
    form->State.Health = 5;
    PutEnemyOnShip(1);
    form->Timer1Timer();
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(menuShown, 0);
}

TEST_F(Defeat, EveryContactBelowZeroAsksAgain)
{
    DialogScript answers({{mrCancel, ""}, {mrCancel, ""}});
    form->State.Health = 15;
    for (int slot = 1; slot <= 3; ++slot) {
        PutEnemyOnShip(slot);
    }
    form->Timer1Timer();
    EXPECT_EQ(form->State.Health, -15);
    EXPECT_EQ(answers.Asked.size(), 2u);
}

TEST_F(Defeat, OkClosesTheReturnQuestionLeftOpenUnderItAsNo)
{
    // Esc asks the question, the game runs on under it and is lost, and the defeat message is
    // answered OK. The question, still open, is closed as No: the Yes scripted for it, which
    // would also hide the options window, is never given.
    // The answers go in the order the dialogs close: the defeat message's first.
    DialogScript answers({{mrOk, ""}, {mrYes, ""}});
    int optionsHidden = 0;
    form->Links.HideOptions = [&] { ++optionsHidden; };
    answers.WhileOpen = [&] {
        if (answers.Asked.size() == 1) {
            form->State.Health = 5;
            PutEnemyOnShip(1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return menuShown > 0; }, 30000));
        }
    };
    QTest::keyClick(&QtWidgetOf(*form), Qt::Key_Escape);

    ASSERT_EQ(answers.Asked.size(), 2u);
    EXPECT_EQ(answers.Asked[0].Text, "Вы действительно хотите вернуться в меню?");
    EXPECT_EQ(answers.Asked[1].Text, "Вы проиграли!!!");
    EXPECT_EQ(menuShown, 1);
    EXPECT_EQ(optionsHidden, 0);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Timer1.Enabled());
}
