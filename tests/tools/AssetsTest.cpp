#include "platform/Bitmap.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The pictures and sounds in data/ as the game reads them: through its own loader, at the
// places it draws them, and with the levels it mixes them at.
namespace {

constexpr TColor kKeyColour = RGB(255, 0, 255);

std::string ReadFile(const std::string& windowsPath)
{
    std::ifstream in(NativePath(windowsPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

// Where a picture goes: either an exact size, or drawn at (x, y) it must lie inside `area`
// (right and bottom excluded), which is a hotspot or the window it is drawn in.
struct PictureCase
{
    const char* file;
    bool transparent;
    int width;
    int height;
    int x;
    int y;
    TRect area;
};

const PictureCase kPictures[] = {
    {"data\\UFO.bmp", true, 30, 30, 0, 0, {}},
    {"data\\pric.bmp", true, 30, 30, 0, 0, {}},
    {"data\\bomb.bmp", true, 10, 10, 0, 0, {}},
    {"data\\pause.bmp", true, 0, 0, 250, 400, {0, 0, 800, 600}},
    {"data\\vrag1.bmp", true, 45, 45, 0, 0, {}},
    {"data\\vrag2.bmp", true, 45, 45, 0, 0, {}},
    {"data\\vrag3.bmp", true, 45, 45, 0, 0, {}},
    {"data\\menu\\menu.bmp", false, 400, 500, 0, 0, {}},
    {"data\\menu\\start.bmp", true, 0, 0, 22, 75, {22, 75, 163, 138}},
    {"data\\menu\\help.bmp", true, 0, 0, 22, 160, {22, 160, 163, 223}},
    // Its hotspot begins 20 rows above the place it is drawn.
    {"data\\menu\\options.bmp", true, 0, 0, 22, 250, {22, 230, 163, 293}},
    // Its hotspot runs on to y 512, but the window ends at y 499.
    {"data\\menu\\exit.bmp", true, 0, 0, 22, 450, {22, 450, 163, 500}},
    // The saucer at the lowest point of its bob.
    {"data\\menu\\ufo.bmp", true, 0, 0, 200, 350, {0, 0, 400, 500}},
    {"data\\menu\\menu-options.bmp", false, 400, 500, 0, 0, {}},
    {"data\\menu-help1.bmp", false, 400, 500, 0, 0, {}},
    {"data\\menu-help2.bmp", false, 400, 500, 0, 0, {}},
};

TEST(AssetPictures, EachLoadsThroughTheGameLoaderAtTheSizeItsPlaceNeeds)
{
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.file);
        TBitmap bitmap;
        ASSERT_NO_THROW(bitmap.LoadFromFile(c.file));
        ASSERT_FALSE(bitmap.Empty());
        if (c.width > 0) {
            EXPECT_EQ(bitmap.Width(), c.width);
            EXPECT_EQ(bitmap.Height(), c.height);
        } else {
            EXPECT_GE(c.x, c.area.Left);
            EXPECT_GE(c.y, c.area.Top);
            EXPECT_LE(c.x + bitmap.Width(), c.area.Right);
            EXPECT_LE(c.y + bitmap.Height(), c.area.Bottom);
        }
    }
}

TEST(AssetPictures, EachIsA24BitWindowsBmp)
{
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadFile(c.file);
        ASSERT_GE(bytes.size(), 30u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(LittleEndian(bytes, 28, 2), 24u);
    }
}

// The game leaves out every pixel of the bottom-left pixel's colour; something must remain.
TEST(AssetPictures, TransparentOnesHaveTheKeyColourBottomLeftAndArtBesides)
{
    for (const PictureCase& c : kPictures) {
        if (!c.transparent) {
            continue;
        }
        SCOPED_TRACE(c.file);
        TBitmap bitmap;
        bitmap.LoadFromFile(c.file);
        const TCanvas& canvas = static_cast<const TBitmap&>(bitmap).Canvas();
        EXPECT_EQ(canvas.Pixels(0, bitmap.Height() - 1), kKeyColour);
        int artPixels = 0;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                artPixels += canvas.Pixels(x, y) != kKeyColour ? 1 : 0;
            }
        }
        EXPECT_GT(artPixels, bitmap.Width() * bitmap.Height() / 10);
    }
}

// A WAVE file's format and samples (first channel), read chunk by chunk.
struct Wave
{
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int> samples;

    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
    double Peak() const
    {
        int peak = 0;
        for (int s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        return peak / 32768.0;
    }
};

Wave ReadWave(const std::string& windowsPath)
{
    const std::string bytes = ReadFile(windowsPath);
    Wave wave;
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return wave;
    }
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            break;
        }
        if (id == "fmt " && size >= 16) {
            wave.format = static_cast<int>(LittleEndian(bytes, body, 2));
            wave.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
            wave.rate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
            wave.bits = static_cast<int>(LittleEndian(bytes, body + 14, 2));
        } else if (id == "data" && wave.bits == 16 && wave.channels > 0) {
            const std::size_t frame = 2 * static_cast<std::size_t>(wave.channels);
            for (std::size_t i = body; i + frame <= body + size; i += frame) {
                wave.samples.push_back(static_cast<std::int16_t>(
                    static_cast<std::uint16_t>(LittleEndian(bytes, i, 2))));
            }
        }
        at = body + size + (size % 2);
    }
    return wave;
}

struct SoundCase
{
    const char* file;
    double minSeconds;
    double maxSeconds;
    // Peaks as a fraction of full scale: audible, yet with room for music and several
    // effects together (music about -10 dBFS, shot -12 dBFS, hit -9 dBFS).
    double maxPeak;
};

const SoundCase kSounds[] = {
    {"data\\games.wav", 20.0, 60.0, 0.35},
    {"data\\gun.wav", 0.02, 0.3, 0.3},
    {"data\\boom.wav", 0.1, 1.2, 0.4},
};

TEST(AssetSounds, EachIsPcm16At44100WithItsLengthAndHeadroom)
{
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        const Wave wave = ReadWave(c.file);
        EXPECT_EQ(wave.format, 1);
        EXPECT_TRUE(wave.channels == 1 || wave.channels == 2);
        EXPECT_EQ(wave.rate, 44100);
        EXPECT_EQ(wave.bits, 16);
        EXPECT_GE(wave.Seconds(), c.minSeconds);
        EXPECT_LE(wave.Seconds(), c.maxSeconds);
        EXPECT_LE(wave.Peak(), c.maxPeak);
        EXPECT_GE(wave.Peak(), 0.05);
    }
}

// Held fire starts a shot every fifth tick (120 ms) over the one before, and a hit can land on
// them while the music plays: even with the hit's and the music's peaks at the same instant as
// the shots' the mix stays below full scale, so the mixer never clips.
TEST(AssetSounds, MusicHeldFireAndAHitTogetherStayBelowFullScale)
{
    const Wave shot = ReadWave("data\\gun.wav");
    const std::size_t apart = static_cast<std::size_t>(0.120 * shot.rate);
    std::vector<int> held(shot.samples.size() + apart, 0);
    for (std::size_t i = 0; i < shot.samples.size(); ++i) {
        held[i] += shot.samples[i];
        held[i + apart] += shot.samples[i];
    }
    Wave heldFire = shot;
    heldFire.samples = held;
    const double together =
        ReadWave("data\\games.wav").Peak() + heldFire.Peak() + ReadWave("data\\boom.wav").Peak();
    EXPECT_LT(together, 1.0);
}

// The music repeats without end: the step from its last sample back to its first must be no
// bigger than the steps the music makes anyway, or every repeat clicks.
TEST(AssetSounds, MusicRunsFromItsEndIntoItsStartWithoutAJump)
{
    const Wave music = ReadWave("data\\games.wav");
    ASSERT_GT(music.samples.size(), 2u);
    std::vector<int> steps;
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        steps.push_back(std::abs(music.samples[i] - music.samples[i - 1]));
    }
    const auto percentile99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), percentile99, steps.end());
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), *percentile99);
}

} // namespace
