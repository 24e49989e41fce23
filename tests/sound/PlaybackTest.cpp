/*
 * Checks how playing segments share the mixer: a primary play takes over the one track, while
 * other plays are overlays that mix with it and with each other. The tests start sounds through
 * Play and follow them through PlayingCount, which is kept per segment and drops as sounds end or
 * are stopped. Lengths matter, because the sounds run in real time.
 */
#include "sound/MusicManager.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

namespace {

class Playback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("data/long.wav", SquareWave(2000));
        folder.Write("data/short.wav", SquareWave(60));
        folder.Write("data/medium.wav", SquareWave(90));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // device.
        ASSERT_EQ(manager.Initialize(), S_OK);
    }

    TdxMusicSegment* Load(const char* windowsPath)
    {
        TdxMusicSegment* segment = manager.LoadSegment(windowsPath);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // A null segment is reported here but still returned.
        EXPECT_NE(segment, nullptr) << windowsPath;
        return segment;
    }

    TempDir folder;
    WorkingDirectory inFolder{folder.Path()};
    // Declared last, so it is destroyed first, while the folder and the working directory are
    // still in place.
    TdxMusicManager manager;
};

TEST_F(Playback, TrackReplacesTrack)
{
    TdxMusicSegment* lastGame = Load("data\\long.wav");
    TdxMusicSegment* thisGame = Load("data\\long.wav");

    ASSERT_EQ(lastGame->Play(true), S_OK);
    ASSERT_EQ(thisGame->Play(true), S_OK);
    EXPECT_EQ(lastGame->PlayingCount(), 0);
    EXPECT_EQ(thisGame->PlayingCount(), 1);

    ASSERT_EQ(thisGame->Play(true), S_OK);
    EXPECT_EQ(thisGame->PlayingCount(), 1) << "starting the track again restarts it";
}

TEST_F(Playback, OverlaysMixAndStopTogether)
{
    TdxMusicSegment* music = Load("data\\long.wav");
    TdxMusicSegment* gun = Load("data\\long.wav");
    TdxMusicSegment* boom = Load("data\\long.wav");
    ASSERT_EQ(music->Play(true), S_OK);

    ASSERT_EQ(gun->Play(false), S_OK);
    ASSERT_EQ(gun->Play(false), S_OK);
    ASSERT_EQ(boom->Play(false), S_OK);
    EXPECT_EQ(gun->PlayingCount(), 2);
    EXPECT_EQ(music->PlayingCount(), 1) << "an overlay leaves the track playing";

    EXPECT_EQ(gun->Stop(), S_OK);
    EXPECT_EQ(gun->PlayingCount(), 0);
    EXPECT_EQ(boom->PlayingCount(), 1) << "a segment of the same file is a sound of its own";
    EXPECT_EQ(music->PlayingCount(), 1);
    EXPECT_EQ(gun->Stop(), S_OK) << "stopping a stopped sound is harmless";
}

TEST_F(Playback, NewestShotIsHeardWhenChannelsRunOut)
{
    TdxMusicSegment* music = Load("data\\long.wav");
    TdxMusicSegment* gun = Load("data\\long.wav");
    TdxMusicSegment* boom = Load("data\\long.wav");
    ASSERT_EQ(music->Play(true), S_OK);

    // Each shot lasts 2 seconds, so the shots pile up far faster than they end and use up the
    // channels. Every Play must still succeed, the boom's after them too.
    for (int shot = 0; shot < 100; ++shot) {
        ASSERT_EQ(gun->Play(false), S_OK) << "shot " << shot;
    }
    ASSERT_EQ(boom->Play(false), S_OK);

    EXPECT_EQ(boom->PlayingCount(), 1);
    EXPECT_GT(gun->PlayingCount(), 1);
    EXPECT_EQ(music->PlayingCount(), 1) << "effects never take the track's place";
}

// A short sound against a control sound one and a half times as long, played once: when the
// control has ended, a sound that does not repeat has ended too.
TEST_F(Playback, RepeatsKeepAShortSoundPlayingPastItsLength)
{
    struct Case
    {
        const char* what;
        bool primary;
        std::int32_t repeats;
    };
    // The short sound lasts 60 ms and the control 90 ms. Two repeats make three rounds, 180 ms, so
    // the counted case is still playing when the control ends.
    const Case cases[] = {
        {"track without end", true, RepeatForever},
        {"overlay without end", false, RepeatForever},
        {"overlay twice more", false, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TdxMusicSegment* repeated = Load("data\\short.wav");
        TdxMusicSegment* control = Load("data\\medium.wav");
        ASSERT_EQ(repeated->SetRepeats(test.repeats), S_OK);

        ASSERT_EQ(repeated->Play(test.primary), S_OK);
        // Started after the repeated sound, so its end comes later than 90 ms into that sound. It
        // is an overlay, since a primary play would replace the track under test.
        ASSERT_EQ(control->Play(false), S_OK);
        ASSERT_TRUE(WaitUntil([&] { return control->PlayingCount() == 0; }));
        EXPECT_EQ(repeated->PlayingCount(), 1);

        if (test.repeats == RepeatForever) {
            for (int round = 0; round < 2; ++round) {
                ASSERT_EQ(control->Play(false), S_OK);
                ASSERT_TRUE(WaitUntil([&] { return control->PlayingCount() == 0; }));
                EXPECT_EQ(repeated->PlayingCount(), 1);
            }
            // The manager serves all the cases, so an endless sound left playing would run on into
            // the next one.
            repeated->Stop();
        } else {
            EXPECT_TRUE(WaitUntil([&] { return repeated->PlayingCount() == 0; }))
                << "a counted repeat comes to an end";
        }
        EXPECT_EQ(repeated->PlayingCount(), 0);
    }
}

} // namespace
