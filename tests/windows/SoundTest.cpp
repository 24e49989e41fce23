// The Windows mixer: the sum it mixes, the samples it converts, and the device under Wine,
// heard through the file it writes what it mixes to (ZORVANTA_SOUND_CAPTURE).

#include "sound/DecodedSound.h"
#include "sound/win32/DeviceSamples.h"
#include "sound/win32/MixingDesk.h"
#include "sound/win32/WaveOutMixer.h"
#include "tests/windows/support/WineDesktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A sound of `frames` frames, every sample `value`.
std::vector<std::int16_t> Flat(std::size_t frames, std::int16_t value)
{
    // Left and right alternate, so a frame takes two samples.
    return std::vector<std::int16_t>(frames * 2, value);
}

MixingDesk::Sound SoundOf(const std::vector<std::int16_t>& samples)
{
    return {samples.data(), samples.size() / 2};
}

std::vector<std::int16_t> MixFrames(MixingDesk& desk, std::size_t frames)
{
    // Filled with 1234 beforehand, so a sample Mix failed to write would show up instead of
    // passing for silence.
    std::vector<std::int16_t> out(frames * 2, 1234);
    desk.Mix(out.data(), frames);
    return out;
}

// The addresses alone serve as keys that tell one voice from another; the values stay unread here.
int voiceA = 0;
int voiceB = 0;

TEST(MixingDesk, SumsTheTrackAndTheEffectsAndClipsTheSum)
{
    MixingDesk desk;
    const auto track = Flat(100, 1000);
    const auto shot = Flat(10, 20000);
    // The last argument counts repeats after the first play: 0 plays once, 2 plays three times, -1
    // goes on without end.
    desk.PlayTrack(&voiceA, SoundOf(track), -1);
    desk.PlayEffect(&voiceB, SoundOf(shot), 0);
    desk.PlayEffect(&voiceB, SoundOf(shot), 0);
    EXPECT_EQ(desk.PlayingCount(&voiceB), 2);
    const auto out = MixFrames(desk, 20);
    // Two shots and the track: 41 000, clipped; once the shots end, the track alone.
    EXPECT_EQ(out[0], 32767);
    // The shots fill frames 0 to 9, samples 0 to 19, so this is their last sample and the next
    // index is the first with the track by itself.
    EXPECT_EQ(out[19], 32767);
    EXPECT_EQ(out[20], 1000);
    EXPECT_EQ(out[39], 1000);
    EXPECT_EQ(desk.PlayingCount(&voiceB), 0);
    EXPECT_EQ(desk.PlayingCount(&voiceA), 1);
}

TEST(MixingDesk, RepeatsASoundAsOftenAsAskedThenFallsSilent)
{
    MixingDesk desk;
    std::vector<std::int16_t> ramp;
    for (std::int16_t i = 1; i <= 3; ++i) {
        ramp.push_back(i);
        ramp.push_back(static_cast<std::int16_t>(-i));
    }
    desk.PlayEffect(&voiceA, SoundOf(ramp), 2);
    // Three frames played three times make 9, so 11 frames leave two of silence, four zeros, at
    // the end.
    const auto out = MixFrames(desk, 11);
    const std::vector<std::int16_t> heard(out.begin(), out.end());
    EXPECT_EQ(heard, (std::vector<std::int16_t>{1,  -1, 2,  -2, 3,  -3, 1,  -1, 2, -2, 3,
                                                -3, 1,  -1, 2,  -2, 3,  -3, 0,  0, 0,  0}));
    EXPECT_EQ(desk.PlayingCount(&voiceA), 0);
}

TEST(MixingDesk, ATrackWithoutEndKeepsPlayingAndANewTrackReplacesIt)
{
    MixingDesk desk;
    const auto first = Flat(3, 100);
    const auto second = Flat(3, 7);
    desk.PlayTrack(&voiceA, SoundOf(first), -1);
    // Frame 999 lies in the 334th pass of a 3-frame track, so the loop has to wrap many times
    // inside one Mix.
    EXPECT_EQ(MixFrames(desk, 1000)[1999], 100);
    desk.PlayTrack(&voiceB, SoundOf(second), -1);
    EXPECT_EQ(MixFrames(desk, 5)[0], 7);
    EXPECT_EQ(desk.PlayingCount(&voiceA), 0);
}

TEST(MixingDesk, StopsOneVoiceLeavingOthersOfTheSameSamples)
{
    MixingDesk desk;
    const auto shot = Flat(100, 10);
    desk.PlayEffect(&voiceA, SoundOf(shot), 0);
    desk.PlayEffect(&voiceB, SoundOf(shot), 0);
    desk.Stop(&voiceA);
    EXPECT_EQ(desk.PlayingCount(&voiceA), 0);
    // Both effects read the same samples and differ only in their voice; 10 rather than 20 shows
    // that one went and the other stayed.
    EXPECT_EQ(MixFrames(desk, 1)[0], 10);
    desk.StopAll();
    EXPECT_EQ(MixFrames(desk, 1)[0], 0);
}

TEST(MixingDesk, TheOldestEffectGivesWayWhenEverySlotIsTaken)
{
    MixingDesk desk;
    const auto shot = Flat(100, 1);
    // Sized before the loop, so the element addresses used as keys don't move; one voice more than
    // there are slots forces a single eviction.
    std::vector<int> voices(MixingDesk::EffectSlots + 1);
    for (int& voice : voices) {
        desk.PlayEffect(&voice, SoundOf(shot), 0);
    }
    EXPECT_EQ(desk.PlayingCount(voices.data()), 0);
    EXPECT_EQ(desk.PlayingCount(&voices[1]), 1);
    EXPECT_EQ(desk.PlayingCount(&voices.back()), 1);
    EXPECT_EQ(MixFrames(desk, 1)[0], MixingDesk::EffectSlots);
}

TWaveSamples WaveOf(TSampleFormat format, int channels, int rate, std::vector<std::uint8_t> bytes)
{
    return {{format, channels, rate}, std::move(bytes), ""};
}

struct ConversionCase
{
    const char* what;
    TWaveSamples wave;
    std::vector<std::int16_t> device;
};

class DeviceConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(DeviceConversion, GivesSixteenBitStereoAtTheDevicesRate)
{
    const ConversionCase& conversion = GetParam();
    const std::vector<std::int16_t> got = ToDeviceSamples(conversion.wave);
    EXPECT_EQ(got, conversion.device) << conversion.what;
    // The size worked out from format and byte count alone has to agree with the real conversion:
    // 6 bytes of 16-bit mono at 22 050 are 3 frames, doubled to 6, or 24 bytes of stereo.
    EXPECT_EQ(DeviceBytesOf(conversion.wave.Format, conversion.wave.Samples.size()),
              conversion.device.size() * sizeof(std::int16_t))
        << conversion.what;
}

std::vector<std::uint8_t> Bytes16(std::initializer_list<std::int16_t> samples)
{
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.begin(), bytes.size());
    return bytes;
}

// Unsigned 8-bit samples are centred on 128 and scaled by 256: 255 gives 127 * 256 = 32512, and 0
// gives -32768. At half the device's rate each added frame is the mean of its neighbours, 500
// between 0 and 1000; the last frame has no successor and is repeated, hence 2000 twice on each
// side.
INSTANTIATE_TEST_SUITE_P(
    Formats, DeviceConversion,
    ::testing::Values(
        ConversionCase{
            "16-bit stereo as it is",
            WaveOf(TSampleFormat::Signed16, 2, 44100, Bytes16({100, -100, 32767, -32768})),
            {100, -100, 32767, -32768}},
        ConversionCase{"mono on both sides",
                       WaveOf(TSampleFormat::Signed16, 1, 44100, Bytes16({5, -7})),
                       {5, 5, -7, -7}},
        ConversionCase{"8-bit unsigned widened",
                       WaveOf(TSampleFormat::Unsigned8, 1, 44100, {128, 255, 0}),
                       {0, 0, 32512, 32512, -32768, -32768}},
        ConversionCase{"the first two of four channels",
                       WaveOf(TSampleFormat::Signed16, 4, 44100, Bytes16({1, 2, 3, 4})),
                       {1, 2}},
        ConversionCase{"22 050 a second doubled between its frames",
                       WaveOf(TSampleFormat::Signed16, 1, 22050, Bytes16({0, 1000, 2000})),
                       {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}}));

// A decoded sound in the device's format, as Decode makes it.
std::shared_ptr<const DecodedSound> Decoded(const std::vector<std::int16_t>& samples)
{
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    // Allocated with malloc because std::free is passed along with the buffer to release it.
    auto* copy = static_cast<std::uint8_t*>(std::malloc(bytes));
    std::memcpy(copy, samples.data(), bytes);
    return std::make_shared<const DecodedSound>(copy, static_cast<std::uint32_t>(bytes), std::free);
}

std::vector<std::int16_t> Captured(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Halving drops an odd last byte, which a read in the middle of the mixer's writing can bring;
    // a file that cannot be opened gives no samples.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(WaveOutMixer, PlaysTheTrackAndEffectsOverItOnTheDevice)
{
    const std::string capture =
        WindowsPathOf(std::string(ZORVANTA_WINDOWS_TEST_DIR) + "/mixer-capture.raw");
    // The capture path has to be in the environment before Open runs, as nothing later hands it to
    // the mixer.
    _putenv_s("ZORVANTA_SOUND_CAPTURE", capture.c_str());
    std::unique_ptr<WaveOutMixer> mixer = WaveOutMixer::Open();
    _putenv_s("ZORVANTA_SOUND_CAPTURE", "");
    ASSERT_NE(mixer, nullptr) << "Wine has no audio device: see tests/windows/wine-run.sh";
    EXPECT_EQ(WaveOutMixer::Open(), nullptr);

    // At 44 100 frames a second the track lasts 10 ms and repeats, while the shot lasts 100 ms.
    const auto track = Decoded(Flat(441, 300));
    const auto shot = Decoded(Flat(4410, 5000));
    const auto trackVoice = mixer->VoiceOf(*track);
    const auto shotVoice = mixer->VoiceOf(*shot);
    ASSERT_TRUE(mixer->PlayTrack(*trackVoice, -1));
    // Over half a second of stereo is captured before the shots start, for the count of 300 below.
    ASSERT_TRUE(WaitUntil([&] { return Captured(capture).size() > 44100; }));
    ASSERT_TRUE(mixer->PlayEffect(*shotVoice, 0));
    ASSERT_TRUE(mixer->PlayEffect(*shotVoice, 0));
    EXPECT_EQ(mixer->PlayingCount(*shotVoice), 2);
    // The shots end after a tenth of a second; the track goes on.
    EXPECT_TRUE(WaitUntil([&] { return mixer->PlayingCount(*shotVoice) == 0; }));
    EXPECT_EQ(mixer->PlayingCount(*trackVoice), 1);
    mixer->StopAll();
    const std::size_t stoppedAt = Captured(capture).size();
    ASSERT_TRUE(WaitUntil([&] { return Captured(capture).size() > stoppedAt + 44100; }));
    mixer.reset();

    const std::vector<std::int16_t> heard = Captured(capture);
    const auto count = [&](std::int16_t value) {
        return std::count(heard.begin(), heard.end(), value);
    };
    // The track alone, the two shots over it whole (both at once, or one a buffer ahead of
    // the other), and silence once everything stopped.
    EXPECT_GE(count(300), 44100);
    // A sample under both shots is 300 + 5000 + 5000 = 10300 and under one 5300, so counting the
    // first kind twice gives the samples of both shots, 2 * 8820 = 17640, however they overlap. If
    // one starts n samples late, 8820 - n samples are 10300 and 2n are 5300, and the sum stays the
    // same.
    EXPECT_EQ(2 * count(10300) + count(5300), 4410 * 2 * 2);
    EXPECT_GE(count(0), 44100);
    EXPECT_EQ(heard.back(), 0);
}

} // namespace
