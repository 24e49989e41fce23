/*
 * Walks through the program's windows with mouse presses at chosen points and checks which windows
 * are shown afterwards. Hotspots are probed on their outermost pixels and one pixel beyond, with
 * different mouse buttons, so a bound that is off by one fails. Tests that need a clean start
 * build a new RunningProgram, and the global form pointers are used only while one exists. The
 * last test covers the ways the program ends from its small windows.
 */
#include "tests/screens/ProgramFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Where(int x, int y, Qt::MouseButton button)
{
    return "press at (" + std::to_string(x) + ", " + std::to_string(y) + ") button " +
           std::to_string(static_cast<int>(button));
}

} // namespace

TEST(StartUp, OnlyTheMenuShowsAndEachWindowHasItsCaptionSizeAndTimer)
{
    RunningProgram program;
    EXPECT_TRUE(program.Dialogs.Asked.empty());
    EXPECT_EQ(ShownWindows(), OnlyMenu);

    struct Case
    {
        TForm* form;
        const char* caption;
        int width, height;
        TTimer* timer;
        bool ticking;
    };
    // The table takes the addresses of forms and timers, so it has to come after the program that
    // creates them.
    const Case cases[] = {
        {Form2, "Меню", 400, 500, &Form2->Timer1, true},
        {Form1, "Zorvanta: ИГРА", 800, 600, &Form1->Timer1, false},
        {Form3, "Опции", 400, 500, &Form3->Timer1, true},
        {Form4, "Помощь", 400, 500, &Form4->Timer1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.form->Caption(), c.caption);
        const QWidget& window = QtWidgetOf(*c.form);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(window.minimumSize(), QSize(c.width, c.height)) << c.caption;
        EXPECT_EQ(window.maximumSize(), QSize(c.width, c.height)) << c.caption;
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint) << c.caption;
        EXPECT_EQ(c.timer->Enabled(), c.ticking) << c.caption;
        if (c.ticking) {
            EXPECT_EQ(c.timer->Interval(), 24) << c.caption;
        }
    }
    // The small windows start out grey until their first tick.
    EXPECT_EQ(Form3->Canvas().Pixels(5, 5), clBtnFace);
}

TEST(MenuHotspots, EveryButtonActsAtItsEdgesAndNowhereElse)
{
    // Exit has no result here because pressing it ends the program; the EndOfProgram test covers
    // it.
    enum Result { Nothing, Game, Options, Help };
    struct Case
    {
        int x, y;
        Result result;
    };
    // The hits and misses together fix the bounds, both ends included: x from 22 to 162, and y
    // from 75 to 137 for the game, 160 to 222 for the help and 230 to 292 for the options. Each
    // band is 63 rows high.
    const Case cases[] = {
        {22, 75, Game},
        {162, 137, Game},
        {21, 100, Nothing},
        {163, 100, Nothing},
        {100, 74, Nothing},
        {100, 138, Nothing},
        {100, 159, Nothing},
        {22, 160, Help},
        {162, 222, Help},
        {100, 223, Nothing},
        {100, 229, Nothing},
        // Above the options button, which is drawn from y 250.
        {100, 230, Options},
        {162, 249, Options},
        {22, 292, Options},
        // The button reaches lower than its hotspot.
        {100, 293, Nothing},
        {100, 300, Nothing},
        {100, 449, Nothing},
        {300, 100, Nothing},
        {200, 260, Nothing},
    };
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    // Indexed by Result, so the order must stay that of the enum.
    const std::vector<bool> shown[] = {OnlyMenu, OnlyGame, OnlyOptions, OnlyHelp};
    for (const auto& c : cases) {
        RunningProgram program;
        for (const auto button : buttons) {
            Click(*Form2, c.x, c.y, button);
            EXPECT_EQ(ShownWindows(), shown[c.result]) << Where(c.x, c.y, button);
            EXPECT_EQ(Form1->Timer1.Enabled(), c.result == Game) << Where(c.x, c.y, button);
            // Back to the menu for the next button.
            Form1->ReturnToMenu();
            Form4->Hide();
        }
    }
}

TEST(SmallWindowHotspots, BackLeadsToTheMenuAndNextPageTurnsTheHelpOver)
{
    RunningProgram program;
    Click(*Form2, 100, 240);
    ASSERT_EQ(ShownWindows(), OnlyOptions);
    // Four of these lie one pixel outside Back, which spans x 120 to 260 and y 430 to 492. The
    // fifth, (300, 470), would turn the page in the help window but does nothing in the options.
    for (const QPoint miss : {QPoint(119, 450), QPoint(261, 450), QPoint(200, 429),
                              QPoint(200, 493), QPoint(300, 470)}) {
        Click(*Form3, miss.x(), miss.y());
        EXPECT_EQ(ShownWindows(), OnlyOptions) << miss.x() << "," << miss.y();
    }
    Click(*Form3, 260, 492, Qt::RightButton);
    EXPECT_EQ(ShownWindows(), OnlyMenu);

    Click(*Form2, 100, 200);
    ASSERT_EQ(ShownWindows(), OnlyHelp);
    EXPECT_TRUE(Form4->HelpShowsFirst);
    // Next page spans x 280 to 385 and y 456 to 488. The first four points miss it by one pixel on
    // each side, and (270, 470) falls in the gap between it and Back.
    for (const QPoint miss : {QPoint(279, 470), QPoint(386, 470), QPoint(300, 455),
                              QPoint(300, 489), QPoint(270, 470)}) {
        Click(*Form4, miss.x(), miss.y());
        EXPECT_TRUE(Form4->HelpShowsFirst) << miss.x() << "," << miss.y();
    }
    Click(*Form4, 280, 456, Qt::MiddleButton);
    EXPECT_FALSE(Form4->HelpShowsFirst);
    EXPECT_EQ(ShownWindows(), OnlyHelp);
    // Nothing in the help leads back to its first page.
    Click(*Form4, 385, 488);
    EXPECT_FALSE(Form4->HelpShowsFirst);
    Click(*Form4, 120, 430);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
}

TEST(SmallWindowHotspots, BackFromTheOptionsOrHelpAlsoHidesAGameWindowLeftShown)
{
    // A defeat message that was not answered OK leaves the game window shown; the small
    // windows' moves hide it all the same.
    RunningProgram program;
    Click(*Form2, 100, 240);
    Form1->Show();
    Click(*Form3, 200, 450);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
    Click(*Form2, 100, 200);
    // With the options shown as well, Back in the help has two other windows to hide besides its
    // own.
    Form1->Show();
    Form3->Show();
    Click(*Form4, 200, 450);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
}

TEST(EndOfProgram, ExitOrClosingAnySmallWindowEndsTheProgram)
{
    struct Case
    {
        const char* name;
        std::function<void()> action;
        std::vector<bool> shownAfter;
    };
    // The table is built before any program runs, so each action is a lambda that reads the form
    // pointers only when called.
    const Case cases[] = {
        {"exit at its top edge", [] { Click(*Form2, 22, 450); }, OnlyMenu},
        {"exit with the right button", [] { Click(*Form2, 162, 499, Qt::RightButton); }, OnlyMenu},
        {"closing the menu", [] { Form2->Close(); }, {false, false, false, false}},
        // Closing the options or the help does not lead back to the menu.
        {"closing the options",
         [] {
             Click(*Form2, 100, 240);
             Form3->Close();
         },
         {false, false, false, false}},
        {"closing the help",
         [] {
             Click(*Form2, 100, 200);
             Form4->Close();
         },
         {false, false, false, false}},
    };
    for (const auto& c : cases) {
        RunningProgram program;
        EXPECT_TRUE(program.EndsAfter(c.action)) << c.name;
        // Exit ends the program with the menu still shown, whereas closing a window leaves none
        // shown.
        EXPECT_EQ(ShownWindows(), c.shownAfter) << c.name;
        EXPECT_TRUE(program.Dialogs.Asked.empty()) << c.name;
    }
}
