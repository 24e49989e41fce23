/*
 * Tests ReadWave by giving the same bytes to it and to SDL_LoadWAV_RW and comparing what comes
 * out. Small builders fill a WavFields for one format, WavBytes or InRiff makes a file image of
 * it, and ExpectSameAsLibrary compares format and samples. Files that SDL refuses go through
 * TdxMusicManager instead, whose error line must carry SDL's own message. The expected results are
 * taken from SDL at run time, so a case first asserts that SDL accepts or refuses it as intended.
 * The noise has fixed seeds, so the generated cases are the same on every run.
 */
#include "sound/WaveReader.h"
#include "sound/MusicManager.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/HeardErrorLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBytes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// The reader keeps to what the audio library the game read its sounds with before made of a
// file: the same samples in the same format from every kind it took, and the same words for
// every kind it refused.
namespace {

// What SDL made of a file. Format and Samples count when Read is true, Failure when it is false.
struct LibraryReading
{
    bool Read = false;
    SDL_AudioSpec Format{};
    std::string Samples;
    std::string Failure;
};

LibraryReading ReadWithLibrary(const std::string& bytes)
{
    LibraryReading reading;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close the file object whether or not the load succeeds, so it must not be
    // closed here again.
    reading.Read = SDL_LoadWAV_RW(file, 1, &reading.Format, &samples, &length) != nullptr;
    if (reading.Read) {
        // Copied before SDL_FreeWAV releases the buffer.
        reading.Samples.assign(reinterpret_cast<const char*>(samples), length);
        SDL_FreeWAV(samples);
    } else {
        reading.Failure = SDL_GetError();
    }
    return reading;
}

TWaveSamples Read(const std::string& bytes)
{
    return ReadWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The names with LSB fix little-endian order, which is how WAVE stores samples, whatever the
// host's order. The 0 after the switch matches none of these formats, so an unexpected value fails
// the comparison.
SDL_AudioFormat LibraryFormat(TSampleFormat format)
{
    switch (format) {
    case TSampleFormat::Unsigned8:
        return AUDIO_U8;
    case TSampleFormat::Signed16:
        return AUDIO_S16LSB;
    case TSampleFormat::Signed32:
        return AUDIO_S32LSB;
    case TSampleFormat::Float32:
        return AUDIO_F32LSB;
    }
    return 0;
}

// Every byte value, so that each entry of a companding table is read.
std::string AllBytes()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// Bytes that wander, as samples or compressed blocks that use every nibble.
std::string Noise(std::size_t size, unsigned seed)
{
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        // The unsigned multiplication wraps, which is well defined. Bits 16 to 23 are taken
        // because the low bits of such a generator repeat after very few steps.
        seed = seed * 1103515245 + 12345;
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes;
}

WavFields Pcm(std::uint16_t channels, std::uint16_t bits, std::size_t frames)
{
    WavFields fields;
    fields.channels = channels;
    fields.bits = bits;
    fields.rate = 22050;
    // The size is in bytes: 300 frames of 24-bit mono make 300 * 1 * 24 / 8 = 900.
    fields.samples = Noise(frames * channels * bits / 8, bits + channels);
    return fields;
}

WavFields Companded(std::uint16_t tag)
{
    WavFields fields;
    fields.tag = tag;
    fields.bits = 8;
    fields.samples = AllBytes();
    return fields;
}

// Microsoft ADPCM with its standard coefficients; the blocks' headers name pairs among them
// and steps that the noise makes grow and shrink.
WavFields MicrosoftAdpcm(std::uint16_t channels, int blocks)
{
    constexpr std::uint16_t BlockAlign = 256;
    // Each channel has a 7-byte header, each remaining byte holds two samples, and the header
    // itself stores two more per channel. Mono gives (256 - 7) * 2 + 2 = 500, stereo (256 - 14) *
    // 2 / 2 + 2 = 244.
    const std::uint16_t perBlock = (BlockAlign - 7 * channels) * 2 / channels + 2;
    ByteWriter extension;
    // Samples per block, then the number of coefficient pairs that follow. The negative ones wrap
    // to their 16-bit two's complement form.
    extension.U16(perBlock).U16(7);
    for (const int coefficient : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232}) {
        extension.U16(static_cast<std::uint16_t>(coefficient));
    }
    std::string samples;
    for (int block = 0; block < blocks; ++block) {
        std::string bytes = Noise(BlockAlign, static_cast<unsigned>(block * 7 + channels));
        for (std::uint16_t c = 0; c < channels; ++c) {
            // The block starts with one pair index per channel; the remainder keeps it within 0 to
            // 6, as an index beyond the seven pairs would get the file refused.
            bytes[c] = static_cast<char>((block + c) % 7);
            // The 16-bit steps follow the indexes, low byte first. In stereo they take bytes 2-3
            // and 4-5, so the high bytes cleared are 3 and 5.
            bytes[channels + c * 2 + 1] = 0; // a step below 256
        }
        samples += bytes;
    }
    WavFields fields;
    fields.tag = 2;
    fields.channels = channels;
    fields.rate = 11025;
    fields.bits = 4;
    fields.blockAlign = BlockAlign;
    fields.extension = extension.Bytes();
    fields.samples = samples;
    return fields;
}

WavFields ImaAdpcm(std::uint16_t channels, int blocks)
{
    constexpr std::uint16_t BlockAlign = 256;
    // Here the header takes 4 bytes per channel and stores one sample: mono gives (256 - 4) * 2 +
    // 1 = 505, stereo (256 - 8) * 2 / 2 + 1 = 249.
    const std::uint16_t perBlock = (BlockAlign - 4 * channels) * 2 / channels + 1;
    std::string samples;
    for (int block = 0; block < blocks; ++block) {
        std::string bytes = Noise(BlockAlign, static_cast<unsigned>(block * 5 + channels));
        for (std::uint16_t c = 0; c < channels; ++c) {
            // The third byte of a channel's header is its index into the step table, which runs
            // from 0 to 88. The first block of the first channel gets 0 - 5 = -5, so an index
            // outside the table is tried as well; the next block gets 6.
            bytes[c * 4 + 2] = static_cast<char>((block * 11 + c * 30) % 100 - 5);
        }
        samples += bytes;
    }
    WavFields fields;
    fields.tag = 0x11;
    fields.channels = channels;
    fields.rate = 8000;
    fields.bits = 4;
    fields.blockAlign = BlockAlign;
    fields.extension = ByteWriter().U16(perBlock).Bytes();
    fields.samples = samples;
    return fields;
}

// The extensible header: valid bits, a speaker mask and the GUID of the format's tag.
WavFields ExtensibleOf(WavFields fields)
{
    ByteWriter extension;
    // The tag must be read before it is overwritten below. The old extension is replaced whole:
    // for mono IMA ADPCM its first field held 505 samples per block and now holds the 4 bits. The
    // length 14 is given because the text starts with zero bytes, which would otherwise end it.
    extension.U16(fields.bits)
        .U32(0x3)
        .U16(fields.tag)
        .Text(std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14));
    fields.tag = 0xFFFE;
    fields.extension = extension.Bytes();
    return fields;
}

// A WAVE file of the chunks given, in that order.
std::string InRiff(const std::string& chunks)
{
    // The RIFF size counts the four letters of "WAVE" and the chunks, but not the eight bytes
    // before them.
    return "RIFF" + ByteWriter().U32(static_cast<std::uint32_t>(4 + chunks.size())).Bytes() +
           "WAVE" + chunks;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void ExpectSameAsLibrary(const std::string& bytes)
{
    const LibraryReading library = ReadWithLibrary(bytes);
    // A fatal failure leaves this function but not the caller's loop, so the remaining cases still
    // run.
    ASSERT_TRUE(library.Read) << library.Failure;
    const TWaveSamples read = Read(bytes);
    ASSERT_EQ(read.Failure, "");
    EXPECT_EQ(LibraryFormat(read.Format.Sample), library.Format.format);
    EXPECT_EQ(read.Format.Channels, library.Format.channels);
    EXPECT_EQ(read.Format.Rate, library.Format.freq);
    const std::string samples(read.Samples.begin(), read.Samples.end());
    EXPECT_EQ(samples.size(), library.Samples.size());
    // Compared inside EXPECT_TRUE, so a mismatch does not print both sample strings.
    EXPECT_TRUE(samples == library.Samples) << "the samples differ";
}

TEST(WaveReader, GivesTheLibrarysSamplesForEveryKindItTakes)
{
    // The "junk" chunk holds three bytes. RIFF pads odd chunks to an even length, and the padding
    // has to be skipped to find the next chunk.
    WavFields withChunksBefore = Pcm(1, 16, 300);
    withChunksBefore.chunksBefore =
        RiffChunk("LIST", "INFO" + RiffChunk("ISFT", "zorvanta")) + RiffChunk("junk", "odd");
    WavFields cutInsideAFrame = Pcm(2, 16, 100);
    // 100 stereo frames are 400 bytes; the 397 left hold 99 whole frames and one stray byte.
    cutInsideAFrame.samples.resize(cutInsideAFrame.samples.size() - 3);
    WavFields partBlockAtTheEnd = ImaAdpcm(2, 3);
    // Three blocks are 768 bytes; the 668 left hold two whole blocks and 156 bytes of the third.
    partBlockAtTheEnd.samples.resize(partBlockAtTheEnd.samples.size() - 100);
    struct Case
    {
        const char* what;
        WavFields fields;
    };
    const Case cases[] = {
        {"8-bit unsigned, stereo", Pcm(2, 8, 500)},
        {"16-bit, mono", Pcm(1, 16, 500)},
        {"24-bit, mono", Pcm(1, 24, 300)},
        {"32-bit, stereo", Pcm(2, 32, 300)},
        {"32-bit floating point",
         [] {
             // The noise may form bit patterns that are not numbers. That does no harm, as samples
             // are compared as bytes.
             WavFields fields = Pcm(1, 32, 200);
             fields.tag = 3;
             return fields;
         }()},
        {"A-law", Companded(6)},
        {"mu-law", Companded(7)},
        {"Microsoft ADPCM, mono", MicrosoftAdpcm(1, 3)},
        {"Microsoft ADPCM, stereo", MicrosoftAdpcm(2, 3)},
        {"IMA ADPCM, mono", ImaAdpcm(1, 3)},
        {"IMA ADPCM, stereo", ImaAdpcm(2, 3)},
        {"IMA ADPCM, part of a block at the end", partBlockAtTheEnd},
        {"extensible 16-bit", ExtensibleOf(Pcm(2, 16, 200))},
        {"extensible floating point", ExtensibleOf([] {
             WavFields fields = Pcm(1, 32, 200);
             fields.tag = 3;
             return fields;
         }())},
        {"extensible IMA ADPCM", ExtensibleOf(ImaAdpcm(1, 2))},
        {"chunks before the samples", withChunksBefore},
        {"cut inside a frame", cutInsideAFrame},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ExpectSameAsLibrary(WavBytes(test.fields));
    }
}

TEST(WaveReader, GivesTheLibrarysSamplesForTheGamesSounds)
{
    int sounds = 0;
    // The path is relative, so the test must run from a folder that has the game's data in it;
    // without one the iterator throws.
    for (const auto& entry : std::filesystem::directory_iterator("data")) {
        if (entry.path().extension() == ".wav") {
            SCOPED_TRACE(entry.path().string());
            ExpectSameAsLibrary(FileBytes(entry.path()));
            ++sounds;
        }
    }
    // Keeps a folder with few or no sounds from passing without a real comparison.
    EXPECT_GE(sounds, 3);
}

class OddWaveLoading : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so nothing is loaded through a manager
    // that did not initialize.
    void SetUp() override { ASSERT_EQ(manager.Initialize(), S_OK); }

    TempDir folder;
    WorkingDirectory inFolder{folder.Path()};
    TdxMusicManager manager;
};

// Each refused with the words the audio library said it in, the same line as ever.
TEST_F(OddWaveLoading, KindsTheLibraryRefusedAreRefusedWithItsWords)
{
    const WavFields pcm = Pcm(1, 16, 100);
    // Each case changes its own copy of the valid 16-bit mono file, so its fault is the one the
    // change brings in.
    auto with = [&](auto change) {
        WavFields fields = pcm;
        change(fields);
        return WavBytes(fields);
    };
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format: the file ends where the data
    // chunk would begin.
    const std::string noData = WavBytes(pcm).substr(0, 12 + 8 + 16);
    // The same 24 bytes of format chunk, without the RIFF header. The too short variant below
    // keeps its name, states a size of 10 and takes the first 10 bytes of its body.
    const std::string formatChunk = WavBytes(pcm).substr(12, 8 + 16);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"no format chunk", with([](WavFields& f) { f.formatChunk = false; })},
        {"no data chunk", noData},
        {"format after the samples", InRiff(RiffChunk("data", pcm.samples) + formatChunk)},
        {"a format chunk too short",
         InRiff(formatChunk.substr(0, 4) + ByteWriter().U32(10).Bytes() +
                formatChunk.substr(8, 10) + RiffChunk("data", "ab"))},
        {"no channels", with([](WavFields& f) {
             f.channels = 0;
             // Set by hand to the frame size of 16-bit mono, so the block size stays plausible
             // while the channel count is zero.
             f.blockAlign = 2;
         })},
        {"rate zero", with([](WavFields& f) { f.rate = 0; })},
        {"zero bits", with([](WavFields& f) {
             f.bits = 0;
             f.blockAlign = 2;
         })},
        {"12-bit samples", with([](WavFields& f) { f.bits = 12; })},
        {"a block larger than a frame", with([](WavFields& f) { f.blockAlign = 4; })},
        {"16-bit floating point", with([](WavFields& f) { f.tag = 3; })},
        {"MPEG", with([](WavFields& f) { f.tag = 0x55; })},
        {"an unknown tag", with([](WavFields& f) { f.tag = 0x1234; })},
        {"an extensible header too small", with([](WavFields& f) {
             f.tag = 0xFFFE;
             // Two bytes, where ExtensibleOf writes 2 + 4 + 2 + 14 = 22.
             f.extension = "ab";
         })},
        {"an unknown GUID",
         [] {
             WavFields fields = ExtensibleOf(Pcm(1, 16, 100));
             // Valid bits take bytes 0-1 and the speaker mask 2-5, so byte 6 is the first of the
             // GUID, the low byte of the tag.
             fields.extension[6] = '\x42';
             return WavBytes(fields);
         }()},
        {"A-law of 16 bits",
         [] {
             WavFields fields = Companded(6);
             fields.bits = 16;
             fields.blockAlign = 1;
             return WavBytes(fields);
         }()},
        {"Microsoft ADPCM in three channels",
         [] {
             WavFields fields = MicrosoftAdpcm(2, 1);
             fields.channels = 3;
             return WavBytes(fields);
         }()},
        {"Microsoft ADPCM with other coefficients",
         [] {
             WavFields fields = MicrosoftAdpcm(1, 1);
             // Bytes 0-1 are the samples per block, 2-3 the pair count and 4-5 the first
             // coefficient. Byte 6 begins the second, which turns from 0 into 127.
             fields.extension[6] = '\x7F';
             return WavBytes(fields);
         }()},
        {"Microsoft ADPCM naming a pair it lacks",
         [] {
             WavFields fields = MicrosoftAdpcm(1, 1);
             // Byte 0 of a mono block is its pair index; 0x20 is 32, and the header lists seven
             // pairs.
             fields.samples[0] = '\x20';
             return WavBytes(fields);
         }()},
        {"IMA ADPCM blocks of an odd size",
         [] {
             WavFields fields = ImaAdpcm(1, 1);
             // IMA ADPCM data comes in groups of 4 bytes per channel, and 254 is not a multiple of
             // 4.
             fields.blockAlign = 254;
             return WavBytes(fields);
         }()},
        {"IMA ADPCM of 3 bits",
         [] {
             WavFields fields = ImaAdpcm(1, 1);
             fields.bits = 3;
             return WavBytes(fields);
         }()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The library's message is copied out here, before the manager runs, so nothing the
        // manager does can alter the expected words.
        const LibraryReading library = ReadWithLibrary(test.bytes);
        ASSERT_FALSE(library.Read);
        folder.Write("data/odd.wav", test.bytes);
        // Created anew for each case and after SDL's own reading, so it hears the line of this one
        // load.
        HeardErrorLines heard;
        EXPECT_EQ(manager.LoadSegment("data\\odd.wav"), nullptr);
        EXPECT_EQ(heard.Text(), "sound: cannot load data/odd.wav: " + library.Failure + "\n");
    }
    // None of the refused files left a decoded buffer behind in the manager.
    EXPECT_EQ(manager.DecodedBufferCount(), 0);
}

} // namespace
