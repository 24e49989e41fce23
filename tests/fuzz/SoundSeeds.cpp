/*
 * Builds in memory the WAVE files that fuzzing of the sound loader starts from, each as a file
 * name and its bytes. Helpers make raw sample bytes or, where an encoding needs blocks or a longer
 * header, a whole WavFields, which WavBytes then turns into a file. The readable encodings come
 * first; many of the broken seeds after them are copies of the 16-bit one with a field or two
 * spoiled or the end cut off. Nothing here is random.
 */
#include "tests/fuzz/SoundSeeds.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/WavBytes.h"

#include <cstdint>
#include <vector>

namespace {

// A few cycles of a falling saw, as unsigned 8-bit or signed 16, 24 or 32-bit samples.
std::string Saw(int frames, int channels, int bits)
{
    ByteWriter samples;
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // The level falls by 1500 a frame and wraps at 24000, so a cycle lasts 16 frames and
            // stays within 12000 and -11999, inside 16 bits. The second channel runs 700 ahead, so
            // the two differ.
            const int level = 12000 - (frame * 1500 + channel * 700) % 24000;
            switch (bits) {
            case 8:
                // Unsigned 8-bit silence is 128; 12000 / 256 gives 46, so the bytes stay between
                // 174 and 82.
                samples.U8(static_cast<std::uint32_t>(128 + level / 256));
                break;
            case 16:
                samples.U16(static_cast<std::uint16_t>(level));
                break;
            case 24:
                // WAVE samples are little-endian: the zero low byte goes first and the level fills
                // the upper two. The 32-bit case does the same with two zero bytes.
                samples.U8(0).U16(static_cast<std::uint16_t>(level));
                break;
            default:
                samples.U16(0).U16(static_cast<std::uint16_t>(level));
                break;
            }
        }
    }
    return samples.Bytes();
}

// Mono 32-bit floats in the machine's own byte order, falling by 1/16 a frame from 0.5 to -0.4375,
// then starting again.
std::string FloatSaw(int frames)
{
    std::string samples;
    for (int frame = 0; frame < frames; ++frame) {
        const float level = 0.5f - static_cast<float>(frame % 16) / 16.0f;
        samples.append(reinterpret_cast<const char*>(&level), sizeof level);
    }
    return samples;
}

// Microsoft ADPCM: the extension holds the samples per block and the seven standard
// predictor coefficient pairs; each block starts with a predictor, a step and two samples
// for each channel, then four bits a sample.
WavFields MicrosoftAdpcm(int channels, int blocks)
{
    constexpr int BlockAlign = 64;
    // The header takes 7 bytes a channel and itself gives two samples; each byte after it holds
    // two more. Mono: (64 - 7) * 8 / 4 + 2 = 116; stereo: (64 - 14) * 8 / 8 + 2 = 52.
    const int samplesPerBlock = (BlockAlign - 7 * channels) * 8 / (4 * channels) + 2;
    ByteWriter extension;
    extension.U16(static_cast<std::uint32_t>(samplesPerBlock)).U16(7);
    const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                    {240, 0}, {460, -208}, {392, -232}};
    for (const auto& pair : coefficients) {
        extension.U16(static_cast<std::uint16_t>(pair[0])).U16(static_cast<std::uint16_t>(pair[1]));
    }
    ByteWriter samples;
    for (int block = 0; block < blocks; ++block) {
        // Each header field is written for all channels before the next field begins, hence four
        // loops; a single loop would scramble the stereo header. The remainder by 7 keeps the
        // predictor an index into the coefficient table.
        for (int channel = 0; channel < channels; ++channel) {
            samples.U8(static_cast<std::uint32_t>(block % 7));
        }
        for (int channel = 0; channel < channels; ++channel) {
            samples.U16(16 + 8 * static_cast<std::uint32_t>(block));
        }
        for (int channel = 0; channel < channels; ++channel) {
            samples.U16(static_cast<std::uint16_t>(300 * channel));
        }
        for (int channel = 0; channel < channels; ++channel) {
            samples.U16(static_cast<std::uint16_t>(-200 * channel));
        }
        // Fills the block to exactly BlockAlign bytes, so that the next one starts where a reader
        // expects it.
        for (int byte = 7 * channels; byte < BlockAlign; ++byte) {
            samples.U8(static_cast<std::uint32_t>((byte * 37 + block) & 0xFF));
        }
    }
    WavFields fields;
    fields.tag = 2;
    fields.channels = static_cast<std::uint16_t>(channels);
    fields.rate = 11025;
    fields.bits = 4;
    fields.blockAlign = BlockAlign;
    fields.extension = extension.Bytes();
    fields.samples = samples.Bytes();
    return fields;
}

// IMA ADPCM: each block starts with a sample and a step index for each channel, then four
// bits a sample in groups of eight per channel.
WavFields ImaAdpcm(int channels, int blocks)
{
    constexpr int BlockAlign = 72;
    // Here the header takes 4 bytes a channel and gives one sample. Mono: (72 - 4) * 8 / 4 + 1 =
    // 137; stereo: (72 - 8) * 8 / 8 + 1 = 65. The 68 or 64 bytes left split into whole 4-byte
    // groups for each channel.
    const int samplesPerBlock = (BlockAlign - 4 * channels) * 8 / (4 * channels) + 1;
    ByteWriter extension;
    extension.U16(static_cast<std::uint32_t>(samplesPerBlock));
    ByteWriter samples;
    for (int block = 0; block < blocks; ++block) {
        for (int channel = 0; channel < channels; ++channel) {
            // Unlike the Microsoft header, this one is finished for one channel before the next
            // begins. The step index may not pass 88, which 10 + block respects for up to 79
            // blocks.
            samples.U16(static_cast<std::uint16_t>(100 * block - 50 * channel))
                .U8(static_cast<std::uint32_t>(10 + block))
                .U8(0);
        }
        for (int byte = 4 * channels; byte < BlockAlign; ++byte) {
            samples.U8(static_cast<std::uint32_t>((byte * 53 + 7 * block) & 0xFF));
        }
    }
    WavFields fields;
    fields.tag = 0x11;
    fields.channels = static_cast<std::uint16_t>(channels);
    fields.rate = 8000;
    fields.bits = 4;
    fields.blockAlign = BlockAlign;
    fields.extension = extension.Bytes();
    fields.samples = samples.Bytes();
    return fields;
}

// The extensible header: valid bits, a speaker mask and the format's GUID (here PCM).
WavFields Extensible()
{
    ByteWriter extension;
    // The length 8 is given because the text holds zero bytes, where a plain literal would end.
    // The whole extension is 2 + 4 + 4 + 2 + 2 + 8 = 22 bytes.
    extension.U16(16).U32(0x3).U32(1).U16(0).U16(0x10).Text(
        std::string("\x80\x00\x00\xAA\x00\x38\x9B\x71", 8));
    WavFields fields;
    fields.tag = 0xFFFE;
    fields.channels = 2;
    fields.rate = 22050;
    fields.bits = 16;
    fields.extension = extension.Bytes();
    fields.samples = Saw(60, 2, 16);
    return fields;
}

} // namespace

std::vector<TSeed> SoundSeeds()
{
    std::vector<TSeed> seeds;
    // Names must differ, as the corpus writer makes one file per name and a repeated one would
    // overwrite the first.
    auto add = [&](const std::string& name, const std::string& bytes) {
        seeds.push_back({name + ".wav", bytes});
    };

    WavFields pcm16;
    pcm16.samples = Saw(80, 1, 16);
    add("pcm16-mono", WavBytes(pcm16));
    WavFields pcm8;
    pcm8.channels = 2;
    pcm8.rate = 11025;
    pcm8.bits = 8;
    pcm8.samples = Saw(50, 2, 8);
    add("pcm8-stereo", WavBytes(pcm8));
    WavFields pcm24;
    pcm24.rate = 44100;
    pcm24.bits = 24;
    pcm24.samples = Saw(40, 1, 24);
    add("pcm24-mono", WavBytes(pcm24));
    WavFields pcm32;
    pcm32.channels = 2;
    pcm32.rate = 48000;
    pcm32.bits = 32;
    pcm32.samples = Saw(30, 2, 32);
    add("pcm32-stereo", WavBytes(pcm32));
    WavFields ieee;
    ieee.tag = 3;
    ieee.bits = 32;
    ieee.samples = FloatSaw(40);
    add("float32-mono", WavBytes(ieee));
    WavFields alaw;
    alaw.tag = 6;
    alaw.bits = 8;
    // Every byte value is a valid A-law or mu-law code, so the 8-bit saw serves for both without
    // being encoded.
    alaw.samples = Saw(60, 1, 8);
    add("a-law", WavBytes(alaw));
    WavFields mulaw = alaw;
    mulaw.tag = 7;
    add("mu-law", WavBytes(mulaw));
    add("ms-adpcm-mono", WavBytes(MicrosoftAdpcm(1, 2)));
    add("ms-adpcm-stereo", WavBytes(MicrosoftAdpcm(2, 2)));
    add("ima-adpcm-mono", WavBytes(ImaAdpcm(1, 2)));
    add("ima-adpcm-stereo", WavBytes(ImaAdpcm(2, 2)));
    add("extensible-pcm16", WavBytes(Extensible()));
    WavFields withList = pcm16;
    // The second chunk has an odd length of 3, after which RIFF wants a pad byte that a reader
    // must step over.
    withList.chunksBefore =
        RiffChunk("LIST", "INFO" + RiffChunk("ISFT", "zorvanta")) + RiffChunk("junk", "odd");
    add("pcm16-list-and-odd-chunk", WavBytes(withList));

    const std::string whole = WavBytes(pcm16);
    // Ends 10 bytes into the 16-byte format body, which follows 12 bytes of RIFF header and 8 of
    // chunk header.
    add("broken-cut-inside-header", whole.substr(0, 30));
    add("broken-cut-inside-samples", whole.substr(0, whole.size() - 21));
    WavFields claimsMore = pcm16;
    // Claims 2147483632 bytes where the samples take only 160.
    claimsMore.dataSize = 0x7FFFFFF0;
    add("broken-data-claims-2-gigabytes", WavBytes(claimsMore));
    add("broken-no-data-chunk", whole.substr(0, 12 + 8 + 16));
    WavFields noFormat;
    noFormat.formatChunk = false;
    noFormat.samples = Saw(10, 1, 16);
    noFormat.riffSize = 12;
    add("broken-no-format-chunk", WavBytes(noFormat));
    WavFields noChannels = pcm16;
    noChannels.channels = 0;
    // A block size worked out from 0 channels would be 0 too; setting 2 keeps the channel count
    // the only zero. The seed with zero bits does likewise.
    noChannels.blockAlign = 2;
    add("broken-no-channels", WavBytes(noChannels));
    WavFields noRate = pcm16;
    noRate.rate = 0;
    add("broken-rate-zero", WavBytes(noRate));
    WavFields noBits = pcm16;
    noBits.bits = 0;
    noBits.blockAlign = 2;
    add("broken-zero-bits", WavBytes(noBits));
    WavFields unknownTag = pcm16;
    unknownTag.tag = 0x55;
    add("broken-mpeg-tag", WavBytes(unknownTag));
    WavFields slowest = pcm8;
    slowest.channels = 1;
    slowest.rate = 1;
    // 4000 frames at 1 Hz last 4000 seconds: 4000 bytes that would swell to 705,600,000 at the
    // device's rate.
    slowest.samples = Saw(4000, 1, 8);
    add("broken-one-hertz-for-an-hour", WavBytes(slowest));
    add("broken-avi", "RIFF" + std::string("\x10\0\0\0", 4) + "AVI LIST" + std::string(64, 'U'));
    add("broken-text", "these are not the sounds you are looking for");
    add("broken-empty", "");
    return seeds;
}
