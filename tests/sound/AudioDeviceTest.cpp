/*
 * Checks that one manager at a time owns the audio device, and when the device becomes free again.
 * The tests take Initialize through a driver that does not exist, a rival manager, a repeated call
 * and destruction in mid-play, then load or play the fixture's tone to show who holds the device.
 */
#include "sound/MusicManager.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/HeardErrorLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AudioDeviceOwnership : public ::testing::Test
{
protected:
    void SetUp() override { folder.Write("data/tone.wav", SquareWave(500)); }

    TempDir folder;
    // Built from the folder's path, so it must stay declared after folder; it is also destroyed
    // before it.
    WorkingDirectory inFolder{folder.Path()};
};

TEST_F(AudioDeviceOwnership, UnknownDriverFailsAndEveryLaterCallIsHarmless)
{
    {
        // Declared before the manager, so the manager is gone before the variable is put back. The
        // block ends both, and the Initialize after it sees the usual driver.
        ScopedEnvironment driver("SDL_AUDIODRIVER", "nonexistent");
        TdxMusicManager manager;

        HeardErrorLines heard;
        EXPECT_LT(manager.Initialize(), 0);
        const std::vector<std::string> said = Lines(heard.Text());
        ASSERT_EQ(said.size(), 1u);
        EXPECT_TRUE(said[0].starts_with("sound: no audio driver would start (tried nonexistent)"))
            << said[0];
        TdxMusicSegment* segment = LoadSegment(&manager, "data\\tone.wav");
        EXPECT_EQ(segment, nullptr);
        // The segment is null from here on: these helpers must accept it, as LoadSegment must
        // accept a null manager.
        SetRepeats(segment, RepeatForever);
        Play(segment, true);
        Play(segment, false);
        Stop(segment);
        EXPECT_EQ(LoadSegment(nullptr, "data\\tone.wav"), nullptr);
    }

    TdxMusicManager next;
    EXPECT_EQ(next.Initialize(), S_OK) << "the failed attempt must leave the device free";
}

// Without a sound card ALSA prints a screenful of its own errors while the device is sought;
// only the program's one line may reach standard error.
TEST_F(AudioDeviceOwnership, AlsaWithoutASoundCardSaysSoInOneLineNamingTheDriver)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "alsa");
    TdxMusicManager manager;

    // Standard error itself, where ALSA writes.
    testing::internal::CaptureStderr();
    // Both outcomes are accepted, since the machine may or may not have a sound card; the result
    // is kept to choose which output to expect.
    const bool opened = manager.Initialize() == S_OK;
    const std::vector<std::string> said = Lines(testing::internal::GetCapturedStderr());

    if (opened) {
        EXPECT_TRUE(said.empty()) << said[0];
    } else {
        ASSERT_EQ(said.size(), 1u) << said[1];
        EXPECT_TRUE(said[0].starts_with("zorvanta: sound: ")) << said[0];
        EXPECT_NE(said[0].find("alsa"), std::string::npos) << said[0];
    }
}

TEST_F(AudioDeviceOwnership, SecondManagerGetsNoDeviceWhileTheFirstHoldsIt)
{
    // Held by pointer so that it can be destroyed in the middle of the test, while the second
    // manager lives on and tries again.
    auto first = std::make_unique<TdxMusicManager>();
    ASSERT_EQ(first->Initialize(), S_OK);
    TdxMusicManager second;

    EXPECT_LT(second.Initialize(), 0);
    EXPECT_EQ(second.LoadSegment("data\\tone.wav"), nullptr);
    TdxMusicSegment* sound = first->LoadSegment("data\\tone.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Play(false), S_OK) << "the first manager goes on undisturbed";

    first.reset();
    EXPECT_EQ(second.Initialize(), S_OK) << "the device is free once its owner is gone";
    EXPECT_NE(second.LoadSegment("data\\tone.wav"), nullptr);
}

TEST_F(AudioDeviceOwnership, InitializingAgainKeepsTheOpenDeviceAndItsSounds)
{
    TdxMusicManager manager;
    ASSERT_EQ(manager.Initialize(), S_OK);
    TdxMusicSegment* sound = manager.LoadSegment("data\\tone.wav");
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->Play(true), S_OK);

    EXPECT_EQ(manager.Initialize(), S_OK);
    // The 500 ms tone was started before the second Initialize; a count of 1 shows that the call
    // did not cut it off.
    EXPECT_EQ(sound->PlayingCount(), 1);
}

TEST_F(AudioDeviceOwnership, DestroyingWhileSoundsPlayFreesTheDevice)
{
    {
        TdxMusicManager manager;
        ASSERT_EQ(manager.Initialize(), S_OK);
        TdxMusicSegment* music = manager.LoadSegment("data\\tone.wav");
        TdxMusicSegment* shot = manager.LoadSegment("data\\tone.wav");
        ASSERT_NE(music, nullptr);
        ASSERT_NE(shot, nullptr);
        // The block ends with a repeating track and two overlays of another segment still playing,
        // so the destructor meets both kinds.
        music->SetRepeats(RepeatForever);
        music->Play(true);
        shot->Play(false);
        shot->Play(false);
    }

    TdxMusicManager next;
    ASSERT_EQ(next.Initialize(), S_OK);
    TdxMusicSegment* music = next.LoadSegment("data\\tone.wav");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Play(true), S_OK);
    EXPECT_EQ(music->PlayingCount(), 1);
}

} // namespace
