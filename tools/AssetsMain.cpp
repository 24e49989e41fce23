#include "tools/ArtStyle.h"
#include "tools/BmpFile.h"
#include "tools/ContactSheet.h"
#include "tools/FontBaking.h"
#include "tools/IconArt.h"
#include "tools/Pictures.h"
#include "tools/Sounds.h"
#include "tools/WavWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <iostream>
#include <stdexcept>

// Draws every picture, synthesises every sound and bakes the font the game reads into data/, the
// game's icon into dist/icons/, and the contact sheet into docs/assets.png. Run it from the
// repository root; the output is the same on every run, so regenerating changes no file unless the
// generator changed.
int main(int argc, char** argv)
{
    // Nothing is shown: the pictures are drawn off-screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    try {
        if (!QFile::exists(QStringLiteral("tools/CMakeLists.txt"))) {
            throw std::runtime_error("run from the repository root (no tools/CMakeLists.txt here)");
        }
        Art::LoadFonts();

        std::vector<Picture> pictures;
        for (auto group : {GamePictures, MenuPictures, OptionsPictures, HelpPictures}) {
            for (Picture& picture : group()) {
                pictures.push_back(std::move(picture));
            }
        }
        for (const Picture& picture : pictures) {
            SaveBmp24(picture.image, picture.file);
            std::cout << "wrote " << picture.file.toStdString() << '\n';
        }
        if (!ContactSheet(pictures).save(QStringLiteral("docs/assets.png"), "PNG")) {
            throw std::runtime_error("cannot write docs/assets.png");
        }
        std::cout << "wrote docs/assets.png\n";

        for (int size : IconSizes) {
            const QString file = QStringLiteral("dist/icons/%1.png").arg(size);
            if (!IconPicture(size).save(file, "PNG")) {
                throw std::runtime_error("cannot write " + file.toStdString());
            }
        }
        WriteScalableIcon(QStringLiteral("dist/icons/scalable.svg"));
        std::cout << "wrote the icon into dist/icons/\n";

        WriteWav(MusicLoop(), "data/games.wav");
        WriteWav(GunShot(), "data/gun.wav");
        WriteWav(Boom(), "data/boom.wav");
        std::cout << "wrote data/games.wav, data/gun.wav, data/boom.wav\n";

        QSaveFile font(QStringLiteral("data/font.bin"));
        if (!font.open(QIODevice::WriteOnly) || font.write(BakedFontFile()) < 0 || !font.commit()) {
            throw std::runtime_error("cannot write data/font.bin");
        }
        std::cout << "wrote data/font.bin\n";
    } catch (const std::exception& error) {
        std::cerr << "zorvanta_assets: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
