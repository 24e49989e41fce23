#include "tests/dist/InstallFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sstream>
#include <string>
#include <vector>

// The Debian packages that scripts/debian-package.sh built for this test run (the fixture
// test DebianPackage.Build): the game and its data, checked as Debian checks packages.
namespace {

// The one package in a folder whose file name matches a pattern, or empty.
QString PackageFile(const QString& folderName, const QString& pattern)
{
    const QDir folder(folderName);
    const QStringList debs = folder.entryList({pattern}, QDir::Files);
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

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class DebianPackage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        deb_ = PackageFile(QStringLiteral(ZORVANTA_PACKAGE_DIR), QStringLiteral("zorvanta_*.deb"));
        dataDeb_ = PackageFile(QStringLiteral(ZORVANTA_PACKAGE_DIR),
                               QStringLiteral("zorvanta-data_*_all.deb"));
        ASSERT_FALSE(deb_.isEmpty()) << "no single zorvanta_*.deb in " ZORVANTA_PACKAGE_DIR;
        ASSERT_FALSE(dataDeb_.isEmpty())
            << "no single zorvanta-data_*.deb in " ZORVANTA_PACKAGE_DIR;
    }

    // Both packages' files unpacked into a fresh folder, as dpkg would lay them under /.
    std::filesystem::path Unpacked()
    {
        for (const QString& deb : {deb_, dataDeb_}) {
            const CommandRun unpack =
                RunCommand(QStringLiteral("dpkg-deb"), {"-x", deb, Q(tree_.Path())});
            EXPECT_EQ(unpack.status, 0) << unpack.err;
        }
        return tree_.Path();
    }

    // A package's control fields, or its contents listing.
    static std::string Fields(const QString& deb) { return DpkgDeb("-f", deb); }
    static std::string Contents(const QString& deb) { return DpkgDeb("-c", deb); }

    QString deb_;
    QString dataDeb_;

private:
    static std::string DpkgDeb(const char* what, const QString& deb)
    {
        const CommandRun run = RunCommand(QStringLiteral("dpkg-deb"), {what, deb});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    TempDir tree_;
};

} // namespace

TEST_F(DebianPackage, LintianFindsNoErrorAndNoWarningInEither)
{
    const CommandRun lintian =
        RunCommand(QStringLiteral("lintian"),
                   {"--pedantic", "--tag-display-limit", "0", deb_, dataDeb_}, {}, 600000);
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

TEST_F(DebianPackage, DescribesTheGameAndItsDataAsDebianAsks)
{
    const std::string version = "Version: " ZORVANTA_VERSION "-1\n";
    const std::string homepage = "Homepage: https://github.com/zorvanta/zorvanta\n";
    const std::string fields = Fields(deb_);
    for (const std::string& field :
         {std::string("Package: zorvanta\n"), version, std::string("Section: games\n"),
          std::string("Recommends: qt6-wayland\n"), homepage}) {
        EXPECT_TRUE(Contains(fields, field)) << field << fields;
    }
    const std::string dataFields = Fields(dataDeb_);
    for (const std::string& field :
         {std::string("Package: zorvanta-data\n"), version, std::string("Architecture: all\n"),
          std::string("Section: games\n"), std::string("Source: zorvanta\n"), homepage}) {
        EXPECT_TRUE(Contains(dataFields, field)) << field << dataFields;
    }
    const QRegularExpression maintainer(
        QStringLiteral("^Maintainer: [^<>\\n]+ <[^<>@\\s]+@[^<>@\\s]+>$"),
        QRegularExpression::MultilineOption);
    for (const std::string& packageFields : {fields, dataFields}) {
        EXPECT_TRUE(maintainer.match(QString::fromStdString(packageFields)).hasMatch())
            << packageFields;
    }

    const auto depends = fields.find("Depends: ");
    ASSERT_NE(depends, std::string::npos) << fields;
    const std::string dependencies = fields.substr(depends, fields.find('\n', depends) - depends);
    for (const char* package :
         {"zorvanta-data (= " ZORVANTA_VERSION "-1)", "libqt6widgets6", "libsdl2-mixer-2.0-0",
          "libc6", "libstdc++6", "fonts-dejavu-core"}) {
        EXPECT_TRUE(Contains(dependencies, package)) << package << dependencies;
    }
    EXPECT_FALSE(Contains(dataFields, "Depends: ")) << dataFields;

    // Each has a synopsis of its own, and the long descriptions' lines fit a terminal of 80
    // columns.
    std::vector<std::string> synopses;
    for (const QString& deb : {deb_, dataDeb_}) {
        const CommandRun description =
            RunCommand(QStringLiteral("dpkg-deb"), {"-f", deb, "Description"});
        const std::vector<std::string> lines = Lines(description.out);
        ASSERT_GT(lines.size(), 1U) << description.out;
        synopses.push_back(lines.front());
        for (const std::string& line : lines) {
            EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
        }
    }
    EXPECT_NE(synopses[0], synopses[1]);
}

// The game's package holds the program and what the desktop shows of it; the data's package
// the pictures and sounds, in the games layout; each its own copyright and changelog.
TEST_F(DebianPackage, LaysTheGameOutAsDebianKeepsGames)
{
    const std::string contents = Contents(deb_);
    for (const char* file :
         {"./usr/games/zorvanta", "./usr/share/applications/" ZORVANTA_APP_ID ".desktop",
          "./usr/share/metainfo/" ZORVANTA_APP_ID ".metainfo.xml",
          "./usr/share/icons/hicolor/256x256/apps/" ZORVANTA_APP_ID ".png",
          "./usr/share/man/man6/zorvanta.6.gz", "./usr/share/doc/zorvanta/copyright",
          "./usr/share/doc/zorvanta/changelog.Debian.gz"}) {
        EXPECT_TRUE(Contains(contents, std::string(file) + "\n")) << file;
    }
    for (const char* elsewhere :
         {"./usr/bin/", "./usr/share/zorvanta/", "./usr/share/games/", "/LICENSE\n"}) {
        EXPECT_FALSE(Contains(contents, elsewhere)) << elsewhere;
    }

    const std::string dataContents = Contents(dataDeb_);
    for (const char* file :
         {"./usr/share/games/zorvanta/data/menu/menu.bmp",
          "./usr/share/games/zorvanta/data/games.wav", "./usr/share/doc/zorvanta-data/copyright",
          "./usr/share/doc/zorvanta-data/changelog.Debian.gz"}) {
        EXPECT_TRUE(Contains(dataContents, std::string(file) + "\n")) << file;
    }
    for (const char* elsewhere : {"./usr/games/", "./usr/share/applications/", "./usr/share/man/",
                                  "./usr/share/doc/zorvanta/"}) {
        EXPECT_FALSE(Contains(dataContents, elsewhere)) << elsewhere;
    }

    // The copyright files are machine-readable, under the game's licence.
    const std::filesystem::path tree = Unpacked();
    for (const char* package : {"zorvanta", "zorvanta-data"}) {
        SCOPED_TRACE(package);
        QFile copyright(Q(tree / "usr/share/doc" / package / "copyright"));
        ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(copyright.readAll());
        EXPECT_TRUE(text.startsWith(QStringLiteral(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\nFiles: *\n")));
        EXPECT_TRUE(
            text.contains(QStringLiteral("\nLicense: Expat\n Permission is hereby granted")));
    }
}

// The unpacked program finds the unpacked data in the games layout beside itself, even started from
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

// The same sources give the same packages byte for byte, whatever folders they are built in
// and whenever their files were written: the source tarball unpacked into another folder,
// its files dated as it is unpacked, and packaged in a build folder of another name.
TEST_F(DebianPackage, IsTheSameBuiltFromACopyOfItsSourcesElsewhere)
{
    const TempDir elsewhere;
    const CommandRun tarball = RunCommand(
        QStringLiteral(ZORVANTA_CPACK),
        {"--config", ZORVANTA_BUILD_DIR "/CPackSourceConfig.cmake", "-B", Q(elsewhere.Path())}, {},
        300000);
    ASSERT_EQ(tarball.status, 0) << tarball.out << tarball.err;
    const CommandRun unpack =
        RunCommand(QStringLiteral("tar"),
                   {"--extract", "--touch", "--directory", Q(elsewhere.Path()), "--file",
                    Q(elsewhere.Path() / "zorvanta-" ZORVANTA_VERSION ".tar.gz")});
    ASSERT_EQ(unpack.status, 0) << unpack.err;

    const std::filesystem::path otherBuild = elsewhere.Path() / "packaged-again";
    const CommandRun build =
        RunCommand(Q(elsewhere.Path() / "zorvanta-" ZORVANTA_VERSION / "scripts/debian-package.sh"),
                   {Q(otherBuild)}, {}, 1800000);
    ASSERT_TRUE(build.ended);
    ASSERT_EQ(build.status, 0) << build.out << build.err;

    for (const QString& deb : {deb_, dataDeb_}) {
        const QString name = QFileInfo(deb).fileName();
        const CommandRun compare =
            RunCommand(QStringLiteral("cmp"), {deb, Q(otherBuild / name.toStdString())});
        EXPECT_EQ(compare.status, 0) << compare.out << compare.err;
    }
}
