/*
 * Listens to what is really played by letting SDL write its output to a file and reading the bytes
 * back. The test waits for the first sample that is not zero, stops the sound, waits for more
 * output and expects the late part of it to be all zeros.
 */
#include "sound/MusicManager.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// SDL's disk driver writes what the mixer makes to a file, in real time, where silence is
// zero bytes.
class DiskCapture : public ::testing::Test
{
protected:
    // Reads the whole file anew at each call. A file not yet there gives an empty string, which
    // Silent takes as silent, so the wait for sound simply goes on.
    std::string Captured() const
    {
        std::ifstream in(capture, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static bool Silent(const std::string& bytes)
    {
        return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == 0; });
    }

    TempDir folder;
    WorkingDirectory inFolder{folder.Path()};
    std::filesystem::path capture = folder.Path() / "capture.raw";
    ScopedEnvironment driver{"SDL_AUDIODRIVER", "disk"};
    // Uses capture, so it must stay declared after it. Both variables are set before a test body
    // creates its manager.
    ScopedEnvironment file{"SDL_DISKAUDIOFILE", capture.string()};
};

TEST_F(DiskCapture, SoundIsHeardWhilePlayingAndSilentAfterStop)
{
    // The file lags what is mixed by the driver's buffers; this much later it is surely written.
    constexpr std::size_t Settled = 24 * 1024;
    constexpr std::size_t Checked = 8 * 1024;
    folder.Write("data/games.wav", SquareWave(100, 20000));
    struct Case
    {
        const char* what;
        bool primary;
        int instances;
    };
    const Case cases[] = {
        {"the track", true, 1},
        {"two overlays", false, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TdxMusicManager manager;
        ASSERT_EQ(manager.Initialize(), S_OK);
        TdxMusicSegment* sound = manager.LoadSegment("data\\games.wav");
        ASSERT_NE(sound, nullptr);
        sound->SetRepeats(RepeatForever);
        for (int instance = 0; instance < test.instances; ++instance) {
            ASSERT_EQ(sound->Play(test.primary), S_OK);
        }

        ASSERT_TRUE(WaitUntil([&] { return !Silent(Captured()); }));
        sound->Stop();
        const std::size_t stoppedAt = Captured().size();
        // Waits for 24576 + 8192 = 32768 bytes past the stop; the first 24576 may still hold sound
        // and are not judged.
        ASSERT_TRUE(WaitUntil([&] { return Captured().size() >= stoppedAt + Settled + Checked; }));

        EXPECT_TRUE(Silent(Captured().substr(stoppedAt + Settled)));
    }
}

} // namespace
