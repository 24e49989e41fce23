#include "tests/dist/InstallFixture.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <fstream>
#include <iterator>

namespace {

const std::string kId = ZORVANTA_APP_ID;

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first value of a "Key=value" line of a desktop entry.
std::string DesktopValue(const std::string& entry, const std::string& key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QString::fromStdString(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromStdString(entry)).captured(1).toStdString();
}

// Text as a reader sees it: the justification's runs of spaces count as one.
std::string SingleSpaced(const std::string& text)
{
    return QString::fromStdString(text)
        .replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "))
        .toStdString();
}

} // namespace

TEST_F(Installed, EveryFileIsWhereTheDesktopLooksForIt)
{
    const auto program = Prefix() / "bin/zorvanta";
    ASSERT_TRUE(std::filesystem::exists(program));
    EXPECT_NE(std::filesystem::status(program).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    for (const char* file :
         {"applications/" ZORVANTA_APP_ID ".desktop", "metainfo/" ZORVANTA_APP_ID ".metainfo.xml",
          "man/man6/zorvanta.6", "icons/hicolor/scalable/apps/" ZORVANTA_APP_ID ".svg",
          "doc/zorvanta/LICENSE"}) {
        EXPECT_GT(std::filesystem::file_size(Share() / file), 0u) << file;
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const QImage icon(Q(Share() / "icons/hicolor" / folder / "apps" / (kId + ".png")));
        EXPECT_EQ(icon.size(), QSize(size, size)) << folder;
        EXPECT_TRUE(icon.hasAlphaChannel()) << folder;
    }
    // Every picture and sound the game reads, byte for byte.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data")) {
        if (entry.is_regular_file()) {
            ++files;
            const auto installed = Share() / "zorvanta" / entry.path();
            EXPECT_EQ(ReadAll(installed), ReadAll(entry.path())) << entry.path();
        }
    }
    EXPECT_GT(files, 0);
}

TEST_F(Installed, DesktopEntryAndMetainfoPassTheirValidatorsAndNameTheSameGame)
{
    const auto desktop = Share() / "applications" / (kId + ".desktop");
    const auto metainfo = Share() / "metainfo" / (kId + ".metainfo.xml");

    const CommandRun entryCheck = RunCommand(QStringLiteral("desktop-file-validate"), {Q(desktop)});
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.err;
    EXPECT_EQ(entryCheck.out + entryCheck.err, "");
    const CommandRun metainfoCheck =
        RunCommand(QStringLiteral("appstreamcli"), {"validate", "--no-net", Q(metainfo)});
    EXPECT_EQ(metainfoCheck.status, 0) << metainfoCheck.out << metainfoCheck.err;
    EXPECT_EQ(metainfoCheck.out.find("W: "), std::string::npos) << metainfoCheck.out;

    const std::string entry = ReadAll(desktop);
    EXPECT_EQ(DesktopValue(entry, "Icon"), kId);
    EXPECT_EQ(DesktopValue(entry, "Exec"), "zorvanta");
    const std::string xml = ReadAll(metainfo);
    for (const std::string& tag :
         {"<id>" + kId + "</id>",
          "<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>",
          "<icon type=\"stock\">" + kId + "</icon>",
          std::string("<project_license>MIT</project_license>"),
          std::string("<binary>zorvanta</binary>")}) {
        EXPECT_NE(xml.find(tag), std::string::npos) << tag;
    }
}

TEST_F(Installed, ManualPageRendersAndTellsWhatTheProgramSays)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const CommandRun page =
        RunCommand(QStringLiteral("man"), {"--warnings", "-l", Q(Share() / "man/man6/zorvanta.6")},
                   {}, 60000, environment);
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.err, "");
    const std::string text = SingleSpaced(page.out);
    EXPECT_NE(text.find("NAME\n zorvanta - space arcade shooter"), std::string::npos) << text;

    // The installed program runs without a display for its options, and the page names them
    // and its version.
    const CommandRun help =
        RunCommand(Q(Prefix() / "bin/zorvanta"), {"--help"}, QStringLiteral("/"));
    ASSERT_EQ(help.status, 0) << help.err;
    for (const char* option : {"-h, --help", "-V, --version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    const CommandRun version =
        RunCommand(Q(Prefix() / "bin/zorvanta"), {"--version"}, QStringLiteral("/"));
    EXPECT_EQ(version.out.rfind("Zorvanta " ZORVANTA_VERSION "\n", 0), 0u) << version.out;
    EXPECT_NE(text.find("Zorvanta " ZORVANTA_VERSION), std::string::npos);
}

// From a folder without data, the installed program reads its data beside itself: the sound
// device opens only after the menu's and the game's pictures loaded, and an error box about a
// picture would have held the start-up before that.
TEST_F(Installed, TheProgramStartedFromAnotherFolderFindsItsDataBesideItself)
{
    TempDir elsewhere;
    const QString mix = Q(elsewhere.Path() / "mix.raw");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
    environment.insert(QStringLiteral("SDL_DISKAUDIOFILE"), mix);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(Q(elsewhere.Path()));
    program.start(Q(Prefix() / "bin/zorvanta"), {});
    ASSERT_TRUE(program.waitForStarted(20000));
    const bool opened = QTest::qWaitFor([&] { return QFile::exists(mix); }, 20000);
    program.terminate();
    const bool ended = program.waitForFinished(10000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    EXPECT_TRUE(opened) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(ended);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 143);
}
