/*
 * Checks what LoadSegment accepts, what it refuses and what it keeps in memory. Most tests write a
 * file into a temporary folder, load it by its Windows-style name and compare the segment, the
 * error lines and the number of decoded buffers. Refusals must give a null segment and say why;
 * loads of an unchanged file must share one decoded buffer while each gets its own segment. The
 * budget and reloading tests make their own managers, because there the manager's lifetime is part
 * of what is tested.
 */
#include "sound/MusicManager.h"
#include "sound/WaveDecoding.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/HeardErrorLines.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

namespace {

// Silent MPEG audio frames (128 kbit/s, 44.1 kHz): the mixer's other decoders would play these.
std::string MpegAudioFrames()
{
    std::string frames;
    for (int frame = 0; frame < 40; ++frame) {
        // The length 4 is needed because the header ends in a zero byte, where a plain literal
        // would stop. A frame is 4 + 413 = 417 bytes, which is 144 * 128000 / 44100 rounded down.
        frames += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    }
    return frames;
}

class SegmentLoading : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(manager.Initialize(), S_OK); }

    TempDir folder;
    WorkingDirectory inFolder{folder.Path()};
    TdxMusicManager manager;
};

TEST_F(SegmentLoading, WindowsStyleNameLoadsAPlayableSound)
{
    folder.Write("data/menu/tone.wav", SquareWave(200));

    TdxMusicSegment* segment = manager.LoadSegment("data\\menu\\tone.wav");

    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->Play(false), S_OK);
    EXPECT_EQ(segment->PlayingCount(), 1);
}

TEST_F(SegmentLoading, MissingOrBrokenFileYieldsNoSegmentAndOneLineSayingWhy)
{
    const std::string wave = SquareWave(50);
    WavFields claimsMore = SquareTone(50);
    // This is 2147483632 in decimal, the number the expected message quotes. Only the size field
    // lies; the samples are still those of 50 ms.
    claimsMore.dataSize = 0x7FFFFFF0;
    struct Case
    {
        const char* what;
        // No value means that no file is written, which differs from an empty string, a file of
        // zero bytes.
        std::optional<std::string> bytes;
        std::string why;
    };
    // Each case breaks one rule. The sound of 301 seconds has only 1000 samples a second, so it
    // passes the rate check at its lower limit and is refused for its length alone; the one with a
    // single sample a second lasts 100 seconds, within the 300 allowed, and is refused for its
    // rate.
    const Case cases[] = {
        {"missing", std::nullopt, "cannot open data/broken.wav: No such file or directory"},
        {"empty", "", "cannot load data/broken.wav: it is not a WAVE file"},
        {"text", "these are not the sounds you are looking for", "it is not a WAVE file"},
        {"another kind of RIFF", "RIFF\x10\0\0\0AVI LIST" + std::string(64, '\x55'),
         "it is not a WAVE file"},
        {"MPEG audio", MpegAudioFrames(), "it is not a WAVE file"},
        {"cut inside the header", wave.substr(0, 30), "cannot load data/broken.wav: "},
        {"cut inside the samples", wave.substr(0, 44 + 200), "cannot load data/broken.wav: "},
        {"data said to be 2 GB long", WavBytes(claimsMore),
         "cannot load data/broken.wav: the file is cut short: a chunk claims 2147483632 bytes"},
        // Converted to the device's rate, these would take 53 MB and more.
        {"lasting over five minutes", SquareWave(301000, 12000, 1000),
         "cannot load data/broken.wav: it lasts 301 seconds, longer than the 300 a sound may"},
        {"one sample a second", SquareWave(100000, 12000, 1),
         "cannot load data/broken.wav: its sample rate, 1 Hz, is below the 1000 Hz a sound needs"},
        // The converter's sizes would overflow for this rate.
        {"4.2 million samples a second", SquareWave(10, 12000, 4202304),
         "cannot load data/broken.wav: its sample rate, 4202304 Hz, is above the 384000 Hz a "
         "sound may have"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Clears what the case before left, so that the missing file is truly missing. Removing a
        // file that is not there is no error.
        std::filesystem::remove(folder.Path() / "data/broken.wav");
        if (test.bytes) {
            folder.Write("data/broken.wav", *test.bytes);
        }
        HeardErrorLines heard;
        EXPECT_EQ(manager.LoadSegment("data\\broken.wav"), nullptr);
        const std::vector<std::string> said = Lines(heard.Text());
        // Stops the test here unless there is exactly one line, as said[0] is read below.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_TRUE(said[0].starts_with("sound: ")) << said[0];
        // Searched for anywhere in the line, since some cases give only the end of the message and
        // others only its beginning.
        EXPECT_NE(said[0].find(test.why), std::string::npos) << said[0];
    }
    // None of the refused files may leave a decoded buffer behind.
    EXPECT_EQ(manager.DecodedBufferCount(), 0);
}

// Opened the usual way, a named pipe would stop the program until something wrote to it, and
// a link to /dev/zero would be read without end.
TEST_F(SegmentLoading, WhatIsNoRegularFileOrIsTooLargeIsRefusedBeforeItIsRead)
{
    const std::filesystem::path file = folder.Path() / "data/gun.wav";
    struct Case
    {
        const char* what;
        std::function<void()> make;
        std::string why;
    };
    // The makers only run inside the loop, one per case, since they all use the same path. The
    // last one asks for one byte more than the limit, the smallest size that must be refused.
    const Case cases[] = {
        {"a named pipe", [&] { MakeNamedPipe(file); }, "it is not a regular file but a named pipe"},
        {"a link to /dev/zero", [&] { MakeEndlessFile(file); },
         "it is not a regular file but a device"},
        {"a folder", [&] { std::filesystem::create_directories(file); },
         "it is not a regular file but a folder"},
        {"a file larger than any sound", [&] { MakeHollowFile(file, LargestSoundFile + 1); },
         "the file is larger than any sound the game accepts (" +
             std::to_string(LargestSoundFile + 1) + " bytes, at most " +
             std::to_string(LargestSoundFile) + ")"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Takes away whatever kind of thing the last case made, a folder included. For a link it
        // removes the link itself and not what it points to.
        std::filesystem::remove_all(file);
        test.make();
        HeardErrorLines heard;
        EXPECT_EQ(manager.LoadSegment("data\\gun.wav"), nullptr);
        // The whole text is compared, line end included, so a second line of any kind would fail
        // the test.
        EXPECT_EQ(heard.Text(), "sound: cannot open data/gun.wav: " + test.why + "\n");
    }
}

TEST_F(SegmentLoading, ASoundInAFolderThatCannotBeSearchedIsUnreadableNotMissing)
{
    folder.Write("data/gun.wav", SquareWave(50));
    HeardErrorLines heard;
    {
        // The block limits both helpers to the one load that must fail. They end in reverse order,
        // and the load after the block must then succeed, so an earlier refusal may not stick to
        // the name.
        ClosedFolder closed(folder.Path() / "data");
        FilesOpenedAsNobody asAnotherUser;
        EXPECT_EQ(manager.LoadSegment("data\\gun.wav"), nullptr);
    }
    EXPECT_EQ(heard.Text(), "sound: cannot open data/gun.wav: Permission denied\n");
    EXPECT_NE(manager.LoadSegment("data\\gun.wav"), nullptr);
}

// The music is loaded at every game start: what keeps it from loading is said once, and
// again only when it has changed.
TEST_F(SegmentLoading, MusicThatCannotBeLoadedIsReportedOnceGameAfterGame)
{
    const std::string wave = SquareWave(300);
    // The steps share one manager and run in order, each starting from the file and the reports
    // the one before left. The second cut is 31 bytes instead of 30: a changed file is reported
    // again even though its line begins the same.
    const struct
    {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> said;
        bool loads;
    } steps[] = {
        {"broken",
         [&] { folder.Write("data/games.wav", wave.substr(0, 30)); },
         {"sound: cannot load data/games.wav: "},
         false},
        {"broken alike, a new file",
         [&] { folder.Write("data/games.wav", wave.substr(0, 31)); },
         {"sound: cannot load data/games.wav: "},
         false},
        {"mended", [&] { folder.Write("data/games.wav", wave); }, {}, true},
        {"removed",
         [&] { std::filesystem::remove(folder.Path() / "data/games.wav"); },
         {"sound: cannot open data/games.wav: No such file or directory"},
         false},
        {"a named pipe",
         [&] { MakeNamedPipe(folder.Path() / "data/games.wav"); },
         {"sound: cannot open data/games.wav: it is not a regular file but a named pipe"},
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        HeardErrorLines heard;
        // Five loads per step against at most one expected line: this is what shows that repeats
        // stay quiet.
        for (int game = 0; game < 5; ++game) {
            EXPECT_EQ(manager.LoadSegment("data\\games.wav") != nullptr, step.loads);
        }
        const std::vector<std::string> said = Lines(heard.Text());
        ASSERT_EQ(said.size(), step.said.size());
        for (std::size_t i = 0; i < said.size(); ++i) {
            // Only the beginning is compared, because the steps with a cut header leave the reason
            // after the colon open.
            EXPECT_TRUE(said[i].starts_with(step.said[i])) << said[i];
        }
    }
}

// A 150-second sound of 16-bit mono samples at 44 100 Hz comes in a file of 13 MB and takes
// 26 MB decoded for the device's stereo: two of them fit in the budget, a third does not.
TEST(SoundBudget, TheDecodedSoundsTogetherTakeNoMoreThanTheirBudget)
{
    TempDir folder;
    WorkingDirectory inFolder(folder.Path());
    // Decoded to two channels of 2 bytes, one sound takes 150 * 44100 * 4 = 26460000 bytes. Two
    // make 50.5 MB of 1048576 bytes, under the 64 allowed; three make 75.7, the 76 of the message.
    const std::string longSound = SquareWave(150000, 12000, 44100);
    for (const char* name : {"data/one.wav", "data/two.wav", "data/three.wav"}) {
        folder.Write(name, longSound);
    }
    {
        TdxMusicManager manager;
        ASSERT_EQ(manager.Initialize(), S_OK);
        EXPECT_NE(manager.LoadSegment("data\\one.wav"), nullptr);
        EXPECT_NE(manager.LoadSegment("data\\two.wav"), nullptr);
        HeardErrorLines heard;
        EXPECT_EQ(manager.LoadSegment("data\\three.wav"), nullptr);
        EXPECT_EQ(heard.Text(),
                  "sound: cannot load data/three.wav: with it the game's sounds would take 76 MB, "
                  "more than the 64 MB they may take together\n");
        // Loaded again while unchanged, a sound takes no more.
        EXPECT_NE(manager.LoadSegment("data\\one.wav"), nullptr);
        // Still 2: the refused sound left nothing, and the second load of the first one used the
        // buffer already there.
        EXPECT_EQ(manager.DecodedBufferCount(), 2);
    }
    // What a manager held is given back with it.
    TdxMusicManager manager;
    ASSERT_EQ(manager.Initialize(), S_OK);
    // The same file was refused above only for the company it had; alone it fits in the budget.
    EXPECT_NE(manager.LoadSegment("data\\three.wav"), nullptr);
}

TEST_F(SegmentLoading, GameAfterGameTheMusicIsDecodedOnce)
{
    folder.Write("data/games.wav", SquareWave(300));
    // A set of pointers, so a segment handed out twice would leave fewer than 100 entries.
    std::set<TdxMusicSegment*> segments;

    for (int game = 0; game < 100; ++game) {
        TdxMusicSegment* music = manager.LoadSegment("data\\games.wav");
        ASSERT_NE(music, nullptr);
        segments.insert(music);
    }

    EXPECT_EQ(segments.size(), 100u) << "every game start gets a segment of its own";
    EXPECT_EQ(manager.DecodedBufferCount(), 1);
}

// What happens to the file between two loads of it, and what the second load must give.
TEST(SegmentReloading, SecondLoadFollowsTheFileOnDisk)
{
    TempDir folder;
    WorkingDirectory inFolder(folder.Path());
    const auto file = folder.Path() / "data/games.wav";
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool loads;
        // Counts the first segment's buffer too. A changed file that loads gives 2, as the old
        // sound is still held; a file that fails to load leaves 1.
        int decodedAfter;
    };
    const Case cases[] = {
        {"untouched", [] {}, true, 1},
        {"rewritten longer", [&] { folder.Write("data/games.wav", SquareWave(400)); }, true, 2},
        {"rewritten, same size, newer",
         [&] {
             const auto before = std::filesystem::last_write_time(file);
             folder.Write("data/games.wav", SquareWave(300, 3000));
             // The new wave differs only in loudness, so its size gives nothing away. Moving the
             // time 2 seconds on makes the change visible even where file times are coarse.
             std::filesystem::last_write_time(file, before + std::chrono::seconds(2));
         },
         true, 2},
        {"removed", [&] { std::filesystem::remove(file); }, false, 1},
        {"replaced by text", [&] { folder.Write("data/games.wav", "no sound"); }, false, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new manager for each case, so the buffer count starts from nothing; the file is then
        // written afresh over what the last case left.
        TdxMusicManager manager;
        ASSERT_EQ(manager.Initialize(), S_OK);
        folder.Write("data/games.wav", SquareWave(300));
        TdxMusicSegment* first = manager.LoadSegment("data\\games.wav");
        ASSERT_NE(first, nullptr);

        test.change();
        TdxMusicSegment* second = manager.LoadSegment("data\\games.wav");

        EXPECT_EQ(second != nullptr, test.loads);
        EXPECT_EQ(manager.DecodedBufferCount(), test.decodedAfter);
        // Holds in every case, even with the file removed or replaced: a loaded segment must not
        // depend on the file any more.
        EXPECT_EQ(first->Play(true), S_OK) << "the earlier segment keeps its sound";
        EXPECT_EQ(first->PlayingCount(), 1);
    }
}

} // namespace
