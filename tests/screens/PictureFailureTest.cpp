/*
 * Runs the program on temporary copies of its data in which one picture is missing or damaged. The
 * tests check the message box, the line on standard error and which windows still get drawn, then
 * use the windows to show that a missing picture does not stop their hotspots or controls. The
 * order of setup matters: prepare the folder, make it the working directory, then build the
 * program, because the pictures load and the box appears during construction.
 */
#include "tests/screens/ProgramFixture.h"
#include "tests/support/BmpBytes.h"

#include <QCheckBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Tells whether a window is still undrawn by looking for the first pixel that is not the grey it
// starts with. A picture made wholly of that grey would count as undrawn too.
bool OnlyBackgroundColour(TForm& form)
{
    for (int y = 0; y < form.ClientHeight(); ++y) {
        for (int x = 0; x < form.ClientWidth(); ++x) {
            if (form.Canvas().Pixels(x, y) != clBtnFace) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(PictureFailure, TheErrorNamesTheFileAndOnlyThatWindowStaysUndrawn)
{
    struct Case
    {
        // Written with forward slashes because the same string is searched for in the error text.
        const char* file;
        // A function and not a pointer value, since the table is built before the program creates
        // its forms. The casts give each lambda the exact return type that the conversion to this
        // function pointer needs.
        TForm* (*window)();
        bool menuTicks, optionsTicks, helpTicks;
    };
    const Case cases[] = {
        {"data/menu/menu.bmp", [] { return (TForm*)Form2; }, false, true, true},
        {"data/menu/ufo.bmp", [] { return (TForm*)Form2; }, false, true, true},
        {"data/menu/help.bmp", [] { return (TForm*)Form2; }, false, true, true},
        {"data/menu/menu-options.bmp", [] { return (TForm*)Form3; }, true, false, true},
        {"data/menu-help1.bmp", [] { return (TForm*)Form4; }, true, true, false},
        {"data/menu-help2.bmp", [] { return (TForm*)Form4; }, true, true, false},
    };
    for (const auto& c : cases) {
        TempDir folder;
        CopyDataWithout(folder, {c.file});
        WorkingDirectory inFolder(folder.Path());
        RunningProgram program;

        ASSERT_EQ(program.Dialogs.Asked.size(), 1u) << c.file;
        const TDialogRequest& error = program.Dialogs.Asked[0];
        EXPECT_EQ(error.Caption, "Error") << c.file;
        EXPECT_NE(error.Text.find(c.file), std::string::npos) << error.Text;
        EXPECT_EQ(error.Buttons, std::vector<std::string>{"OK"}) << c.file;

        EXPECT_EQ(Form2->Timer1.Enabled(), c.menuTicks) << c.file;
        EXPECT_EQ(Form3->Timer1.Enabled(), c.optionsTicks) << c.file;
        EXPECT_EQ(Form4->Timer1.Enabled(), c.helpTicks) << c.file;
        // Let the timers that run draw their windows; the failing one stays grey.
        TForm* const small[] = {Form2, Form3, Form4};
        // Here the timers run by themselves: qWaitFor processes events until the condition holds
        // or 30 seconds pass. The failing window is left out of the condition, as waiting for it
        // would always use up the full time.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(std::begin(small), std::end(small), [&](TForm* form) {
                    return form == c.window() || !OnlyBackgroundColour(*form);
                });
            },
            30000));
        // Checked after the other windows have been drawn, so this one has had its chance as well.
        EXPECT_TRUE(OnlyBackgroundColour(*c.window())) << c.file;
    }
}

TEST(PictureFailure, TheBoxTextAlsoGoesToStandardError)
{
    // A header claiming 5000 x 5000 pixels, followed by the start of their rows.
    BmpFields claims;
    // Only 256 bytes of pixels follow the header, yet the expected message is about the size and
    // not about a short file, so the claimed size has to be judged first.
    claims.width = 5000;
    claims.height = 5000;
    claims.pixels = std::string(256, '\0');
    const std::string huge = BmpBytes(claims);
    const struct
    {
        const char* file;
        // No value means the file stays missing; otherwise these bytes take its place. The last
        // case keeps 6 bytes, which ends inside the 14-byte BMP file header.
        std::optional<std::string> bytes;
        std::string text;
    } cases[] = {
        {"data/menu/menu.bmp", std::nullopt,
         "Cannot load picture \"data/menu/menu.bmp\": file not found"},
        {"data/pause.bmp", huge,
         "Cannot load picture \"data/pause.bmp\": it claims 5000 x 5000 pixels, more than the "
         "1024 x 1024 a picture may have"},
        {"data/UFO.bmp", huge.substr(0, 6),
         "Cannot load picture \"data/UFO.bmp\": the file is cut short"},
    };
    for (const auto& c : cases) {
        TempDir folder;
        CopyDataWithout(folder, {c.file});
        if (c.bytes) {
            folder.Write(c.file, *c.bytes);
        }
        WorkingDirectory inFolder(folder.Path());
        // Capturing has to begin before the program is built, because the message is written
        // during construction.
        testing::internal::CaptureStderr();
        RunningProgram program;
        // Only the first line is compared below. If nothing had been written, find would give
        // npos, npos + 1 wraps to 0 and the empty result would fail the comparison.
        const std::string said = testing::internal::GetCapturedStderr();

        ASSERT_EQ(program.Dialogs.Asked.size(), 1u) << c.file;
        EXPECT_EQ(program.Dialogs.Asked[0].Text, c.text);
        // The offscreen platform adds its own remark when a window is raised.
        EXPECT_EQ(said.substr(0, said.find('\n') + 1), "zorvanta: " + c.text + "\n");
    }
}

TEST(PictureFailure, WithoutTheSaucerTheMenuShowsNothingButEveryHotspotWorks)
{
    TempDir folder;
    CopyDataWithout(folder, {"data/menu/ufo.bmp"});
    WorkingDirectory inFolder(folder.Path());
    // OK answers the picture error during construction; Yes is kept for the question that Escape
    // brings up in the game.
    RunningProgram program({{mrOk, ""}, {mrYes, ""}});
    ASSERT_EQ(program.Dialogs.Asked.size(), 1u);
    EXPECT_NE(program.Dialogs.Asked[0].Text.find("data/menu/ufo.bmp"), std::string::npos);

    // The other windows are untouched by the menu's failure.
    Form3->Timer1.Fire();
    EXPECT_FALSE(OnlyBackgroundColour(*Form3));

    Click(*Form2, 90, 100);
    EXPECT_EQ(ShownWindows(), OnlyGame);
    EXPECT_TRUE(Form1->Timer1.Enabled());
    PressEscape(*Form1);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
    // Coming back from a game does not get the menu drawn either, yet the presses that follow
    // still work.
    EXPECT_TRUE(OnlyBackgroundColour(*Form2));

    Click(*Form2, 90, 260);
    EXPECT_EQ(ShownWindows(), OnlyOptions);
    Click(*Form3, 190, 460);
    Click(*Form2, 90, 190);
    EXPECT_EQ(ShownWindows(), OnlyHelp);
    Click(*Form4, 190, 460);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
    EXPECT_TRUE(program.EndsAfter([] { Click(*Form2, 90, 470); }));
}

TEST(PictureFailure, WithoutItsPictureTheOptionsWindowStillSwitchesTheSound)
{
    TempDir folder;
    CopyDataWithout(folder, {"data/menu/menu-options.bmp"});
    WorkingDirectory inFolder(folder.Path());
    RunningProgram program;
    Click(*Form2, 90, 260);
    QCheckBox& soundSwitch = QtWidgetOf(Form3->CheckBox1);
    // The sound starts out on, so one click turns it off. The check box is a control of its own
    // and does not depend on the picture behind it.
    QTest::mouseClick(&soundSwitch, Qt::LeftButton, Qt::NoModifier, soundSwitch.rect().center());
    EXPECT_FALSE(Form1->Links.SoundSwitchOn());
    Click(*Form3, 190, 460);
    EXPECT_EQ(ShownWindows(), OnlyMenu);
}
