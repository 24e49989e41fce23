#include "tests/support/ProgramLauncher.h"
#include "tests/support/WestonServer.h"

#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <vector>

// The real program on a private headless Wayland compositor, seen from the compositor's side:
// its scene graph tells which windows are mapped, by which process, with which title and
// application id, where and how large.
namespace {

struct CompositorWindow
{
    qint64 pid = 0;
    QString title;
    QString appId;
    QRect place;  // the whole surface, window decorations included
    QRect opaque; // the opaque part: the window's own picture
    bool hasBuffer = false;
};

// The desktop's windows (xdg top-levels) in a scene graph dump.
std::vector<CompositorWindow> TopLevelWindows(const std::string& sceneGraph)
{
    static const QRegularExpression view(QStringLiteral(
        "View \\d+ \\(role xdg_toplevel, PID (\\d+), surface ID \\d+, "
        "top-level window '([^']*)' of ([^,]*), [^)]*\\):\\n"
        "\\s+position: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)\\n"
        "(?:\\s+\\[opaque: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)\\]\\n)?"
        "(?:\\s+[^\\n]*\\n)*?"
        "\\s+(SHM buffer|\\[buffer not available\\]|[^\\n]*buffer[^\\n]*)"));
    std::vector<CompositorWindow> windows;
    auto matches = view.globalMatch(QString::fromStdString(sceneGraph));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const auto number = [&](int group) { return match.captured(group).toInt(); };
        CompositorWindow window;
        window.pid = match.captured(1).toLongLong();
        window.title = match.captured(2);
        window.appId = match.captured(3);
        window.place = QRect(QPoint(number(4), number(5)), QPoint(number(6) - 1, number(7) - 1));
        if (match.capturedLength(8) > 0) {
            window.opaque =
                QRect(QPoint(number(8), number(9)), QPoint(number(10) - 1, number(11) - 1));
        }
        window.hasBuffer = match.captured(12) == QLatin1String("SHM buffer");
        windows.push_back(window);
    }
    return windows;
}

class ProgramOnWayland : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        weston_ = WestonServer::Start(whyNot);
        if (!weston_) {
            GTEST_SKIP() << "no Wayland compositor could start: " << whyNot;
        }
    }

    // The environment of a program on the compositor, with no way to an X display.
    QProcessEnvironment OnWayland() const
    {
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           QString::fromStdString(weston_->RuntimeFolder()));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"),
                           QString::fromStdString(weston_->Display()));
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        return environment;
    }

    // The program's mapped window with this title, once it has one within the deadline.
    std::optional<CompositorWindow> WaitForWindow(qint64 pid, const QString& title) const
    {
        std::optional<CompositorWindow> found;
        // Whether it came shows in `found`.
        (void)QTest::qWaitFor(
            [&] {
                for (const CompositorWindow& window : TopLevelWindows(weston_->SceneGraph())) {
                    if (window.pid == pid && window.title == title && window.hasBuffer) {
                        found = window;
                        return true;
                    }
                }
                return false;
            },
            30000);
        return found;
    }

    std::unique_ptr<WestonServer> weston_;
};

} // namespace

TEST_F(ProgramOnWayland, ShowsItsMenuUnderItsApplicationIdAndEndsOnSigterm)
{
    LaunchedProgram program(ProgramFile(), {}, {.environment = OnWayland()});
    ASSERT_TRUE(program.Started());

    const std::optional<CompositorWindow> menu = WaitForWindow(program.Pid(), "Меню");
    ASSERT_TRUE(menu.has_value()) << "the compositor shows:\n"
                                  << weston_->SceneGraph() << "the program said:\n"
                                  << program.Said();
    // The desktop entry's name, so the desktop shows the game's icon and name for it.
    EXPECT_EQ(menu->appId, QStringLiteral(ZORVANTA_APP_ID));
    // The menu's own 400 x 500 picture inside the frame the toolkit draws around it.
    EXPECT_EQ(menu->opaque.size(), QSize(400, 500));
    EXPECT_TRUE(menu->place.contains(menu->opaque));

    const ProgramEnd end = program.EndWith(SIGTERM);
    EXPECT_TRUE(end.ended);
    EXPECT_TRUE(end.exitedNormally);
    EXPECT_EQ(end.status, 143);
    EXPECT_EQ(program.Said(), "");
}
