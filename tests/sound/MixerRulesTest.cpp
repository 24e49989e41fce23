/*
 * Checks how TdxMusicManager uses its mixer, without playing sound. The manager gets a factory
 * that hands it a RecordingMixer, which turns requests into lines of a shared log, and the tests
 * compare that log with the lines they expect. Voices appear there by number, so a line tells
 * which segment it came from. The log belongs to the test and must outlive the manager, because
 * the mixer adds its last line while it is being destroyed.
 */
#include "sound/DecodedSound.h"
#include "sound/Mixer.h"
#include "sound/MusicManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A mixer that plays nothing and writes down what the manager asks of it, each voice by the
// order it was made in. Every file decodes, into a few bytes.
class RecordingMixer final : public TMixer
{
public:
    explicit RecordingMixer(std::vector<std::string>& log) : log_(log) {}
    ~RecordingMixer() override { log_.push_back("closed"); }
    RecordingMixer(const RecordingMixer&) = delete;
    RecordingMixer& operator=(const RecordingMixer&) = delete;

    bool IsOpen() const override { return true; }
    TSoundDecoding Decode(TDataFile&) override
    {
        log_.push_back("decode");
        constexpr std::uint32_t Bytes = 4;
        // The bytes are left unset, as no test looks at their values. They come from malloc, so
        // the deleter handed to DecodedSound must be free.
        auto* samples = static_cast<std::uint8_t*>(std::malloc(Bytes));
        return {std::make_shared<const DecodedSound>(samples, Bytes,
                                                     [](void* freed) { std::free(freed); }),
                Bytes, ""};
    }
    std::unique_ptr<TMixerVoice> VoiceOf(const DecodedSound&) override
    {
        auto voice = std::make_unique<TMixerVoice>();
        // Since C++17 the right side of an assignment is evaluated first, so size() does not count
        // the new entry yet: the first voice gets 0 + 1 = 1, the second 2.
        numbers_[voice.get()] = static_cast<int>(numbers_.size()) + 1;
        return voice;
    }
    bool PlayTrack(TMixerVoice& voice, int loops) override
    {
        log_.push_back("track " + Name(voice) + " loops " + std::to_string(loops));
        return plays;
    }
    bool PlayEffect(TMixerVoice& voice, int loops) override
    {
        log_.push_back("effect " + Name(voice) + " loops " + std::to_string(loops));
        return plays;
    }
    void Stop(const TMixerVoice& voice) override { log_.push_back("stop " + Name(voice)); }
    void StopAll() override { log_.push_back("stop all"); }
    // Ten times the voice's number, so a test can tell whose count came back: voice 2 gives 20.
    // For a voice this mixer did not make, at() throws.
    int PlayingCount(const TMixerVoice& voice) const override { return numbers_.at(&voice) * 10; }

    // Whether a play the manager asks for starts.
    bool plays = true;

private:
    std::string Name(const TMixerVoice& voice) const { return std::to_string(numbers_.at(&voice)); }

    std::vector<std::string>& log_;
    std::map<const TMixerVoice*, int> numbers_;
};

class MixerRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("data/tone.wav", "any bytes: the recording mixer decodes every file");
        // Initialize runs the factory below, which sets mixer; the tests may use that pointer from
        // here on.
        ASSERT_EQ(manager->Initialize(), S_OK);
        log.clear();
    }

    // Uses EXPECT because gtest's ASSERT needs a function returning void; after a failed load the
    // caller still gets the null pointer.
    TdxMusicSegment* Load()
    {
        TdxMusicSegment* segment = manager->LoadSegment("data\\tone.wav");
        EXPECT_NE(segment, nullptr);
        return segment;
    }

    TempDir folder;
    WorkingDirectory inFolder{folder.Path()};
    // Declared before manager and so destroyed after it, which lets the mixer's destructor still
    // write "closed".
    std::vector<std::string> log;
    RecordingMixer* mixer = nullptr;
    std::unique_ptr<TdxMusicManager> manager =
        std::make_unique<TdxMusicManager>([this]() -> std::unique_ptr<TMixer> {
            auto opened = std::make_unique<RecordingMixer>(log);
            // A borrowed pointer: the manager owns the mixer, so this dangles once the manager is
            // reset.
            mixer = opened.get();
            return opened;
        });
};

TEST(MixerOpening, WithoutADeviceNothingLoadsAndTheDeviceIsSoughtAgainUntilOneOpens)
{
    TempDir folder;
    WorkingDirectory inFolder(folder.Path());
    folder.Write("data/tone.wav", "any bytes");
    std::vector<std::string> log;
    int attempts = 0;
    TdxMusicManager manager([&]() -> std::unique_ptr<TMixer> {
        ++attempts;
        // Attempts 1 and 2 give no mixer and the third does. Had LoadSegment tried to open one
        // itself, the second Initialize would have been attempt 3 and succeeded.
        if (attempts < 3) {
            return nullptr;
        }
        return std::make_unique<RecordingMixer>(log);
    });

    EXPECT_LT(manager.Initialize(), 0);
    EXPECT_EQ(manager.LoadSegment("data\\tone.wav"), nullptr);
    EXPECT_LT(manager.Initialize(), 0);
    EXPECT_EQ(manager.DecodedBufferCount(), 0);
    EXPECT_TRUE(log.empty()) << "no file is read without a device";

    EXPECT_EQ(manager.Initialize(), S_OK);
    EXPECT_EQ(manager.Initialize(), S_OK);
    EXPECT_EQ(attempts, 3) << "an open mixer is kept";
    EXPECT_NE(manager.LoadSegment("data\\tone.wav"), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"decode"});
}

TEST_F(MixerRules, EachSegmentPlaysThroughAVoiceOfItsOwnWithItsRepeats)
{
    TdxMusicSegment* music = Load();
    TdxMusicSegment* shot = Load();
    ASSERT_EQ(log, std::vector<std::string>{"decode"}) << "one unchanged file is decoded once";
    log.clear();

    // A count of zero or more is passed on as it is, while -7 ends up as -1, the same as
    // RepeatForever.
    const struct
    {
        std::int32_t repeats;
        int loops;
    } counts[] = {{0, 0}, {3, 3}, {RepeatForever, -1}, {-7, -1}};
    std::vector<std::string> expected;
    for (const auto& count : counts) {
        music->SetRepeats(count.repeats);
        music->Play(true);
        shot->SetRepeats(count.repeats);
        shot->Play(false);
        expected.push_back("track 1 loops " + std::to_string(count.loops));
        expected.push_back("effect 2 loops " + std::to_string(count.loops));
    }
    shot->Stop();
    expected.emplace_back("stop 2");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(music->PlayingCount(), 10);
    EXPECT_EQ(shot->PlayingCount(), 20);
}

TEST_F(MixerRules, APlayTheMixerCannotStartFails)
{
    TdxMusicSegment* sound = Load();
    // Play(true) reaches PlayTrack and Play(false) PlayEffect, so both ways to start are tried. A
    // success comes before each failure, which shows that the result follows the latest attempt.
    for (const bool primary : {true, false}) {
        mixer->plays = true;
        EXPECT_EQ(sound->Play(primary), S_OK) << primary;
        mixer->plays = false;
        EXPECT_LT(sound->Play(primary), 0) << primary;
    }
}

TEST_F(MixerRules, ClosingStopsEverythingThenEachVoiceInLoadOrderBeforeTheMixerGoes)
{
    Load();
    Load();
    Load();
    // Destroying the manager writes the closing lines. The single "decode" is from the three
    // loads, which share one decoded sound but have three voices.
    manager.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"decode", "stop all", "stop 1", "stop 2", "stop 3",
                                             "closed"}));
}

} // namespace
