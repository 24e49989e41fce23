#include "tests/dist/InstallFixture.h"

#include <QDir>
#include <QRegularExpression>

#include <sstream>

// The Debian package that scripts/debian-package.sh built for this test run (the fixture test
// DebianPackage.Build), checked as Debian checks packages.
namespace {

QString PackageFile()
{
    const QDir folder(QStringLiteral(ZORVANTA_PACKAGE_DIR));
    const QStringList debs = folder.entryList({QStringLiteral("zorvanta_*.deb")}, QDir::Files);
    return debs.size() == 1 ? folder.filePath(debs.front()) : QString();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class DebianPackage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        deb_ = PackageFile();
        ASSERT_FALSE(deb_.isEmpty()) << "no single zorvanta_*.deb in " ZORVANTA_PACKAGE_DIR;
    }

    // The package's files unpacked into a fresh folder, as dpkg would lay them under /.
    std::filesystem::path Unpacked()
    {
        const CommandRun unpack =
            RunCommand(QStringLiteral("dpkg-deb"), {"-x", deb_, Q(tree_.Path())});
        EXPECT_EQ(unpack.status, 0) << unpack.err;
        return tree_.Path();
    }

    QString deb_;

private:
    TempDir tree_;
};

} // namespace

TEST_F(DebianPackage, LintianFindsNoErrorAndNoWarning)
{
    const CommandRun lintian = RunCommand(
        QStringLiteral("lintian"), {"--pedantic", "--tag-display-limit", "0", deb_}, {}, 600000);
    ASSERT_TRUE(lintian.ended);
    EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;
    for (const std::string& line : Lines(lintian.out)) {
        EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
    }
}

// Fortified functions, the stack protector, a position-independent program, read-only
// relocations and immediate binding, as Debian's build flags give them. Control flow
// protection is not asked for: Debian 12's C start-up files carry no mark of it, so no
// program built there can have it.
TEST_F(DebianPackage, ItsProgramHasDebiansHardening)
{
    const std::filesystem::path program = Unpacked() / "usr/games/zorvanta";
    const CommandRun check =
        RunCommand(QStringLiteral("hardening-check"), {"--nocfprotection", Q(program)});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    for (const char* feature : {"Position Independent Executable: yes", "Stack protected: yes",
                                "Fortify Source functions: yes", "Read-only relocations: yes",
                                "Immediate binding: yes"}) {
        EXPECT_NE(check.out.find(feature), std::string::npos) << feature << "\n" << check.out;
    }
    // Nothing the program does not need to run: no symbols, no compiler's notes.
    const CommandRun sections = RunCommand(QStringLiteral("readelf"), {"-S", "-W", Q(program)});
    for (const char* unneeded : {" .comment ", " .note ", " .symtab ", " .debug_info "}) {
        EXPECT_EQ(sections.out.find(unneeded), std::string::npos) << unneeded;
    }
}

TEST_F(DebianPackage, DescribesTheGameAsDebianAsks)
{
    const CommandRun fields = RunCommand(QStringLiteral("dpkg-deb"), {"-f", deb_});
    ASSERT_EQ(fields.status, 0) << fields.err;
    for (const char* field : {"Package: zorvanta\n", "Version: " ZORVANTA_VERSION "-1\n",
                              "Section: games\n", "Recommends: qt6-wayland\n"}) {
        EXPECT_NE(fields.out.find(field), std::string::npos) << field << fields.out;
    }
    const QRegularExpression maintainer(
        QStringLiteral("^Maintainer: [^<>\\n]+ <[^<>@\\s]+@[^<>@\\s]+>$"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(maintainer.match(QString::fromStdString(fields.out)).hasMatch()) << fields.out;

    const auto depends = fields.out.find("Depends: ");
    ASSERT_NE(depends, std::string::npos) << fields.out;
    const std::string dependencies =
        fields.out.substr(depends, fields.out.find('\n', depends) - depends);
    for (const char* package :
         {"libqt6widgets6", "libsdl2-mixer-2.0-0", "libc6", "libstdc++6", "fonts-dejavu-core"}) {
        EXPECT_NE(dependencies.find(package), std::string::npos) << package << dependencies;
    }
    // The long description's lines fit a terminal of 80 columns.
    const CommandRun description =
        RunCommand(QStringLiteral("dpkg-deb"), {"-f", deb_, "Description"});
    for (const std::string& line : Lines(description.out)) {
        EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
    }
}

TEST_F(DebianPackage, LaysTheGameOutAsDebianKeepsGames)
{
    const CommandRun contents = RunCommand(QStringLiteral("dpkg-deb"), {"-c", deb_});
    ASSERT_EQ(contents.status, 0) << contents.err;
    for (const char* file :
         {"./usr/games/zorvanta", "./usr/share/games/zorvanta/data/menu/menu.bmp",
          "./usr/share/games/zorvanta/data/games.wav",
          "./usr/share/applications/" ZORVANTA_APP_ID ".desktop",
          "./usr/share/metainfo/" ZORVANTA_APP_ID ".metainfo.xml",
          "./usr/share/icons/hicolor/256x256/apps/" ZORVANTA_APP_ID ".png",
          "./usr/share/man/man6/zorvanta.6.gz", "./usr/share/doc/zorvanta/copyright",
          "./usr/share/doc/zorvanta/changelog.Debian.gz"}) {
        EXPECT_NE(contents.out.find(std::string(file) + "\n"), std::string::npos) << file;
    }
    for (const char* elsewhere : {"./usr/bin/", "./usr/share/zorvanta/", "/LICENSE\n"}) {
        EXPECT_EQ(contents.out.find(elsewhere), std::string::npos) << elsewhere;
    }

    // The copyright file is machine-readable, under the game's licence.
    const std::filesystem::path tree = Unpacked();
    QFile copyright(Q(tree / "usr/share/doc/zorvanta/copyright"));
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(copyright.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nFiles: *\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nLicense: Expat\n Permission is hereby granted")));
}

// The unpacked program finds its data in the games layout beside itself, even started from
// a folder whose "data" is not the game's, and its help names where it looks.
TEST_F(DebianPackage, TheUnpackedGameFindsItsDataAndSaysWhere)
{
    const std::filesystem::path tree = Unpacked();
    const std::filesystem::path program = tree / "usr/games/zorvanta";
    TempDir elsewhere;
    std::filesystem::create_directory(elsewhere.Path() / "data");
    const ProgramStart start = StartUntilItsSoundOpens(program, elsewhere.Path());
    EXPECT_TRUE(start.openedSound) << start.err;
    EXPECT_TRUE(start.ended);
    EXPECT_EQ(start.status, 143);

    const CommandRun help = RunCommand(Q(program), {"--help"}, {.folder = "/"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("/usr/share/games/zorvanta/data"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("../share/games/zorvanta/data beside the program"), std::string::npos)
        << help.out;
}
