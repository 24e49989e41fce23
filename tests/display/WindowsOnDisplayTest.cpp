#include "tests/display/DisplayFixture.h"

#include <QScreen>

TEST_F(OnDisplay, EachWindowShowsItsCaptionCentredAtAFixedSize)
{
    struct Case
    {
        TForm* form;
        const char* caption;
        int width, height;
    };
    const Case cases[] = {
        {Form2, "Меню", 400, 500},
        {Form1, "Zorvanta: ИГРА", 800, 600},
        {Form3, "Опции", 400, 500},
        {Form4, "Помощь", 400, 500},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const auto& c : cases) {
        for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2),
                            static_cast<TForm*>(Form3), static_cast<TForm*>(Form4)}) {
            form->Hide();
        }
        c.form->Show();
        const unsigned long window = QtWidgetOf(*c.form).winId();
        TestSteps steps;
        steps.Then(std::string(c.caption) + " shown with the focus",
                   [&] { return Active(*c.form) && input.Facts(window).Viewable; });
        ASSERT_TRUE(steps.RunToEnd()) << c.caption;

        // What the server, and so a window manager, knows of the window.
        const XInput::WindowFacts facts = input.Facts(window);
        EXPECT_EQ(facts.Title, c.caption);
        EXPECT_EQ(facts.Width, c.width) << c.caption;
        EXPECT_EQ(facts.Height, c.height) << c.caption;
        // Centred, to the pixel that halving an even size leaves over.
        EXPECT_NEAR(facts.X, (screen.width() - c.width) / 2, 1) << c.caption;
        EXPECT_NEAR(facts.Y, (screen.height() - c.height) / 2, 1) << c.caption;
        // The same smallest and largest size: a window manager offers no resizing.
        EXPECT_EQ(facts.MinWidth, c.width) << c.caption;
        EXPECT_EQ(facts.MaxWidth, c.width) << c.caption;
        EXPECT_EQ(facts.MinHeight, c.height) << c.caption;
        EXPECT_EQ(facts.MaxHeight, c.height) << c.caption;
    }
}
