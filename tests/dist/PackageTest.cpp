#include "tests/dist/InstallFixture.h"

#include <QDir>

// The Debian package made by `cpack` from this build: the game's files under /usr and the
// dependencies that dpkg-shlibdeps found in the program's libraries.
TEST(DebianPackage, HoldsTheGameUnderUsrAndDependsOnTheLibrariesItLinks)
{
    TempDir output;
    const CommandRun pack = RunCommand(
        QStringLiteral(ZORVANTA_CPACK),
        {"-G", "DEB", "-B", Q(output.Path()), "--config", ZORVANTA_BUILD_DIR "/CPackConfig.cmake"},
        {}, 600000);
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    const QStringList debs =
        QDir(Q(output.Path())).entryList({QStringLiteral("zorvanta_*.deb")}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << pack.out;
    const QString deb = Q(output.Path()) + QLatin1Char('/') + debs.front();

    const CommandRun fields = RunCommand(QStringLiteral("dpkg-deb"), {"-f", deb});
    ASSERT_EQ(fields.status, 0) << fields.err;
    for (const char* field :
         {"Package: zorvanta\n", "Version: " ZORVANTA_VERSION "-1\n", "Section: games\n"}) {
        EXPECT_NE(fields.out.find(field), std::string::npos) << field << fields.out;
    }
    const auto depends = fields.out.find("Depends: ");
    ASSERT_NE(depends, std::string::npos) << fields.out;
    const std::string dependencies = fields.out.substr(depends, fields.out.find('\n', depends));
    for (const char* package :
         {"libqt6widgets6", "libsdl2-mixer-2.0-0", "libc6", "libstdc++6", "fonts-dejavu-core"}) {
        EXPECT_NE(dependencies.find(package), std::string::npos) << package << dependencies;
    }

    const CommandRun contents = RunCommand(QStringLiteral("dpkg-deb"), {"-c", deb});
    ASSERT_EQ(contents.status, 0) << contents.err;
    for (const char* file :
         {"./usr/bin/zorvanta", "./usr/share/zorvanta/data/menu/menu.bmp",
          "./usr/share/applications/" ZORVANTA_APP_ID ".desktop",
          "./usr/share/metainfo/" ZORVANTA_APP_ID ".metainfo.xml",
          "./usr/share/icons/hicolor/256x256/apps/" ZORVANTA_APP_ID ".png",
          "./usr/share/man/man6/zorvanta.6", "./usr/share/doc/zorvanta/LICENSE"}) {
        EXPECT_NE(contents.out.find(std::string(file) + "\n"), std::string::npos) << file;
    }
}
