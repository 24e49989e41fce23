#include "tests/dist/InstallFixture.h"

#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// A screenshot of the metainfo: its untranslated caption and its picture's address.
struct Screenshot
{
    bool isDefault = false;
    QString caption;
    QString image;
};

std::vector<Screenshot> Screenshots(const std::string& xml)
{
    std::vector<Screenshot> screenshots;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QStringLiteral("screenshot")) {
            Screenshot screenshot;
            screenshot.isDefault = attributes.value("type") == QStringLiteral("default");
            screenshots.push_back(screenshot);
        } else if (reader.name() == QStringLiteral("caption") && !screenshots.empty() &&
                   !attributes.hasAttribute(QStringLiteral("xml:lang"))) {
            screenshots.back().caption = reader.readElementText();
        } else if (reader.name() == QStringLiteral("image") && !screenshots.empty()) {
            screenshots.back().image = reader.readElementText();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return screenshots;
}

// The chunks of a PNG file that place it on a larger page, as ImageMagick and others write them.
std::vector<std::string> PageChunks(const std::string& png)
{
    std::vector<std::string> found;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(png[at + i]); };
        const std::size_t length = (std::size_t{byte(0)} << 24) | (std::size_t{byte(1)} << 16) |
                                   (std::size_t{byte(2)} << 8) | byte(3);
        const std::string type = png.substr(at + 4, 4);
        if (type == "oFFs" || type == "caNv" || type == "vpAg") {
            found.push_back(type);
        }
        at += 12 + length;
    }
    return found;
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
    // Clean even to the pedantic eye: not one note.
    const CommandRun metainfoCheck = RunCommand(
        QStringLiteral("appstreamcli"), {"validate", "--pedantic", "--no-net", Q(metainfo)});
    EXPECT_EQ(metainfoCheck.status, 0) << metainfoCheck.out << metainfoCheck.err;
    EXPECT_EQ(metainfoCheck.out, "✔ Validation was successful.\n");

    const std::string entry = ReadAll(desktop);
    EXPECT_EQ(DesktopValue(entry, "Icon"), kId);
    EXPECT_EQ(DesktopValue(entry, "Exec"), "zorvanta");
    const std::string xml = ReadAll(metainfo);
    for (const std::string& tag :
         {"<id>" + kId + "</id>",
          "<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>",
          "<icon type=\"stock\">" + kId + "</icon>",
          std::string("<project_license>MIT</project_license>"),
          std::string("<binary>zorvanta</binary>"),
          std::string("<url type=\"homepage\">https://github.com/zorvanta/zorvanta</url>"),
          // What software centres show: the age rating, the release, the controls, the screen.
          std::string("<content_rating type=\"oars-1.1\">"),
          std::string("<release version=\"" ZORVANTA_VERSION "\" date=\""),
          std::string("<control>keyboard</control>"), std::string("<control>pointing</control>"),
          std::string("<control>gamepad</control>"),
          std::string("<display_length compare=\"ge\" side=\"shortest\">600</display_length>"),
          std::string("<display_length compare=\"ge\" side=\"longest\">800</display_length>")}) {
        EXPECT_NE(xml.find(tag), std::string::npos) << tag;
    }
}

// Software centres show the pictures of docs/ (the tests run in the source folder), from the
// homepage's copy of the main branch: the arena first, then the menu, the options and full
// screen, each with a caption and placed at the corner of its own page.
TEST_F(Installed, MetainfoShowsTheGamesScreenshotsFromItsHomepage)
{
    const std::vector<Screenshot> screenshots =
        Screenshots(ReadAll(Share() / "metainfo" / (kId + ".metainfo.xml")));
    const QString docs = QStringLiteral("https://github.com/zorvanta/zorvanta/raw/main/docs/");
    const std::vector<QString> expected = {"arena.png", "menu.png", "options.png",
                                           "fullscreen.png"};
    ASSERT_EQ(screenshots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].toStdString());
        EXPECT_EQ(screenshots[i].isDefault, i == 0);
        EXPECT_FALSE(screenshots[i].caption.isEmpty());
        EXPECT_EQ(screenshots[i].image, docs + expected[i]);
        const std::filesystem::path picture =
            std::filesystem::path("docs") / expected[i].toStdString();
        EXPECT_FALSE(QImage(Q(picture)).isNull());
        EXPECT_EQ(PageChunks(ReadAll(picture)), std::vector<std::string>{});
    }
}

TEST_F(Installed, ManualPageRendersAndTellsWhatTheProgramSays)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const CommandRun page =
        RunCommand(QStringLiteral("man"), {"--warnings", "-l", Q(Share() / "man/man6/zorvanta.6")},
                   {.environment = environment}, 60000);
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.err, "");
    const std::string text = SingleSpaced(page.out);
    EXPECT_NE(text.find("NAME\n zorvanta - space arcade shooter"), std::string::npos) << text;

    // The installed program runs without a display for its options, and the page names them
    // and its version.
    const CommandRun help = RunCommand(Q(Prefix() / "bin/zorvanta"), {"--help"}, {.folder = "/"});
    ASSERT_EQ(help.status, 0) << help.err;
    for (const char* named : {"-h, --help", "-V, --version", "--data", "ZORVANTA_DATA",
                              "WAYLAND_DISPLAY", "P or Pause", "F11 or Alt+Enter"}) {
        EXPECT_NE(text.find(named), std::string::npos) << named;
    }
    for (const char* named : {"-h, --help", "-V, --version", "--data", "ZORVANTA_DATA",
                              "P or Pause", "F11 or Alt+Enter"}) {
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
    }
    // Both name the data folder the build installs.
    EXPECT_NE(text.find(ZORVANTA_INSTALLED_DATA), std::string::npos);
    EXPECT_NE(help.out.find(ZORVANTA_INSTALLED_DATA), std::string::npos);
    const CommandRun version =
        RunCommand(Q(Prefix() / "bin/zorvanta"), {"--version"}, {.folder = "/"});
    EXPECT_EQ(version.out.rfind("Zorvanta " ZORVANTA_VERSION "\n", 0), 0u) << version.out;
    EXPECT_NE(text.find("Zorvanta " ZORVANTA_VERSION), std::string::npos);
}

// The installed program reads its data from where it was installed, whatever folder it is
// started from, unless the player names another folder; it opens its sound device only once
// the menu's and the game's pictures loaded, which an error box would have held up.
TEST_F(Installed, TheProgramFindsItsDataFromAnyFolderOrWhereThePlayerSays)
{
    TempDir empty, emptyData, otherData, copy;
    std::filesystem::create_directory(emptyData.Path() / "data");
    otherData.Write("data/notes.txt", "a folder named data that is not the game's");
    std::filesystem::copy("data", copy.Path() / "game", std::filesystem::copy_options::recursive);
    QProcessEnvironment named;
    named.insert(QStringLiteral("ZORVANTA_DATA"), Q(copy.Path() / "game"));
    struct Case
    {
        const char* what;
        const TempDir& folder;
        QStringList arguments;
        QProcessEnvironment environment;
    };
    const Case cases[] = {
        {"a folder without data", empty, {}, {}},
        {"a folder with an empty data folder", emptyData, {}, {}},
        {"a folder with another data folder", otherData, {}, {}},
        {"--data names a copy", emptyData, {"--data", Q(copy.Path() / "game")}, {}},
        {"ZORVANTA_DATA names a copy", otherData, {}, named},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramStart start = StartUntilItsSoundOpens(
            Prefix() / "bin/zorvanta", c.folder.Path(), c.arguments, c.environment);
        EXPECT_TRUE(start.openedSound) << start.err;
        EXPECT_TRUE(start.ended);
        EXPECT_EQ(start.status, 143);
        // Nothing in the program's own voice: no error about the data or a picture.
        EXPECT_EQ(start.err.find("zorvanta: "), std::string::npos) << start.err;
    }
}
