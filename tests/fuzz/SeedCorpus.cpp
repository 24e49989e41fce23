/*
 * Writes small BMP and WAV files byte by byte and returns them as named seeds for the two loaders.
 * A seed usually starts as a record of header fields; a helper adds palette and pixels or samples,
 * and Bmp or Wav works out sizes and offsets and joins the parts in file order. Broken seeds come
 * from changing a field after its data was made, overriding a stored size or offset, damaging
 * run-length codes or cutting the finished bytes. The name carries the expectation: broken- at its
 * start means that the loader must refuse the file. Nothing random goes in, so each call gives the
 * same bytes.
 */
#include "tests/fuzz/SeedCorpus.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace {

// Appends numbers with the lowest byte first, as BMP and RIFF store them, whatever the order of
// the host. The calls return the writer, so a header can be written as one chain in file order.
class ByteWriter
{
public:
    ByteWriter& U8(std::uint32_t value) { return Put(value, 1); }
    ByteWriter& U16(std::uint32_t value) { return Put(value, 2); }
    ByteWriter& U32(std::uint32_t value) { return Put(value, 4); }
    ByteWriter& Text(const std::string& text)
    {
        bytes_ += text;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    // Keeps the low size bytes and drops the rest: Put(0x1234, 2) adds 34, then 12. A negative
    // number cast to unsigned comes out in two's complement, which is how a height of -3 gets into
    // a header.
    ByteWriter& Put(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i) {
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    std::string bytes_;
};

// ---- Pictures ----

constexpr std::uint32_t CoreHeader = 12;
constexpr std::uint32_t InfoHeader = 40;
constexpr std::uint32_t V4Header = 108;
constexpr std::uint32_t V5Header = 124;

// What the header is to state, next to the palette and pixels that follow it. Nothing keeps the
// fields in step with each other: a width changed after the pixels were made leaves the pixels
// alone, and the broken seeds rely on that.
struct BmpFields
{
    std::uint32_t headerSize = InfoHeader;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    // Red, green, blue and alpha masks: after a Windows header, or inside a longer one.
    std::optional<std::array<std::uint32_t, 4>> masks;
    std::string palette;
    std::string pixels;
    // Where the file header says the pixels start; right after the palette when not given.
    std::optional<std::uint32_t> dataOffset;
};

// Builds the info header first, because the file header in front of it must state where the pixels
// start and how long the file is, and both depend on the length of the info header, masks and
// palette.
std::string Bmp(const BmpFields& fields)
{
    ByteWriter header;
    header.U32(fields.headerSize);
    // The old header holds its sizes in 16 bits and ends after the bit depth, so compression,
    // coloursUsed and masks have no effect on it.
    if (fields.headerSize == CoreHeader) {
        header.U16(static_cast<std::uint16_t>(fields.width))
            .U16(static_cast<std::uint16_t>(fields.height))
            .U16(fields.planes)
            .U16(fields.bits);
    } else {
        header.U32(static_cast<std::uint32_t>(fields.width))
            .U32(static_cast<std::uint32_t>(fields.height))
            .U16(fields.planes)
            .U16(fields.bits)
            .U32(fields.compression)
            .U32(static_cast<std::uint32_t>(fields.pixels.size()))
            .U32(2835)
            .U32(2835)
            .U32(fields.coloursUsed)
            .U32(0);
    }
    // The long headers contain the masks: 40 bytes so far, 16 of masks, 4 of colour space and 48
    // of end points and gamma make 108, and the four fields of the longest header bring it to 124.
    // Masks that are not given are written as zeros, since leaving them out would move the fields
    // behind them.
    if (fields.headerSize >= V4Header) {
        const auto masks = fields.masks.value_or(std::array<std::uint32_t, 4>{});
        for (std::uint32_t mask : masks) {
            header.U32(mask);
        }
        header.Text("BGRs").Text(std::string(36 + 12, '\0'));
        if (fields.headerSize == V5Header) {
            header.U32(4).U32(0).U32(0).U32(0);
        }
    } else if (fields.masks) {
        // After a 40-byte header only three masks follow and the alpha mask is not written. Their
        // 12 bytes count towards the offset below, so the pixels of rgb565-bit-fields start at 14
        // + 40 + 12 = 66.
        header.U32((*fields.masks)[0]).U32((*fields.masks)[1]).U32((*fields.masks)[2]);
    }
    // The file header written next takes 14 bytes: two of text, then three numbers of four.
    const auto offset =
        static_cast<std::uint32_t>(14 + header.Bytes().size() + fields.palette.size());
    ByteWriter file;
    // The file size is built from the real offset, so an overriding dataOffset alters that one
    // field and nothing else.
    file.Text("BM")
        .U32(static_cast<std::uint32_t>(offset + fields.pixels.size()))
        .U32(0)
        .U32(fields.dataOffset.value_or(offset));
    return file.Bytes() + header.Bytes() + fields.palette + fields.pixels;
}

// A palette of n colours, four bytes each (three for the old OS/2 header).
std::string Palette(int n, int entryBytes = 4)
{
    std::string palette;
    // An entry is stored blue, green, red, and the cast keeps the low byte of each: entry 1 is 30,
    // 235, 101, and at i = 13 the green of -5 becomes 251. As 11 is odd, the reds of 256 entries
    // all differ.
    for (int i = 0; i < n; ++i) {
        palette += static_cast<char>(30 * i);
        palette += static_cast<char>(255 - 20 * i);
        palette += static_cast<char>(90 + 11 * i);
        if (entryBytes == 4) {
            palette += '\0';
        }
    }
    return palette;
}

// Uncompressed rows bottom-up, each padded to four bytes, with a value for each pixel.
std::string Rows(int width, int height, int bits, const std::function<std::uint32_t(int, int)>& at)
{
    // Rounds the bits up to whole groups of 32: 5 pixels of 24 bits are 120 bits and take 16
    // bytes, one of them padding; 9 pixels of 1 bit take 4 bytes.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    std::string pixels;
    // The bottom row is stored first, so height must be positive here; a negative one would give
    // no rows.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = at(x, y);
            const int bit = x * bits;
            if (bits < 8) {
                // The leftmost pixel takes the high bits of its byte. With 4 bits, x = 0 is
                // shifted by 4 and x = 1 by 0; with 1 bit, x = 8 is shifted by 7 in the second
                // byte. The value must fit in the depth, or it would spill into its neighbour.
                const int shift = 8 - bits - bit % 8;
                row[static_cast<std::size_t>(bit / 8)] |= static_cast<char>(value << shift);
            } else {
                // Lowest byte first, which for 24 bits gives blue, green, red. At 16 bits only the
                // low half of the value is kept, so 0x3A2F35 is stored as 35 2F.
                for (int byte = 0; byte < bits / 8; ++byte) {
                    row[static_cast<std::size_t>(bit / 8 + byte)] =
                        static_cast<char>((value >> (8 * byte)) & 0xFF);
                }
            }
        }
        pixels += row;
    }
    return pixels;
}

// Each step in x or y changes all three colour bytes, so mixed-up rows, columns or channels give a
// different picture: (1, 0) is 0x3A2F35 and (1, 1) is 0x3F4670.
std::uint32_t Gradient(int x, int y)
{
    return static_cast<std::uint32_t>(0x102030 + 0x2A0F05 * x + 0x05173B * y);
}

BmpFields Uncompressed(int width, int height, int bits, int colours = 0)
{
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bits = static_cast<std::uint16_t>(bits);
    fields.coloursUsed = static_cast<std::uint32_t>(colours);
    if (bits <= 8) {
        // With no colour count the palette is full, 2 entries at 1 bit and 256 at 8. Taking the
        // index modulo n keeps each pixel inside the palette.
        const int n = colours != 0 ? colours : 1 << bits;
        fields.palette = Palette(n);
        fields.pixels = Rows(width, height, bits, [n](int x, int y) { return (x + 2 * y) % n; });
    } else {
        fields.pixels = Rows(width, height, bits, Gradient);
    }
    return fields;
}

// Run-length rows of an 8-bit picture 6 wide and 3 high: each row a run of three and three
// values stored one by one, ended by an end of line, the last by an end of picture.
BmpFields RunLength8(const std::string& runs)
{
    BmpFields fields;
    fields.width = 6;
    fields.height = 3;
    fields.bits = 8;
    // Compression 1 is run-length coding for 8-bit pixels; 2, used below, is the one for 4-bit
    // pixels.
    fields.compression = 1;
    fields.coloursUsed = 8;
    fields.palette = Palette(8);
    fields.pixels = runs;
    return fields;
}

// A run of three 5s, then 00 03 for three stored values 1, 2, 3 and a zero that pads them to an
// even number of bytes, then 00 00 for the end of line. Its first 8 bytes are the row without the
// end of line.
const std::string WholeRow8 = std::string("\x03\x05\x00\x03\x01\x02\x03\x00\x00\x00", 10);
// The length is passed because a string made from the literal alone would stop at the first zero
// byte.
const std::string EndOfPicture = std::string("\x00\x01", 2);

// Run-length rows of a 4-bit picture 7 wide and 2 high.
BmpFields RunLength4(const std::string& runs)
{
    BmpFields fields;
    fields.width = 7;
    fields.height = 2;
    fields.bits = 4;
    fields.compression = 2;
    fields.coloursUsed = 16;
    fields.palette = Palette(16);
    fields.pixels = runs;
    return fields;
}

// 04 12 gives four pixels that alternate 1, 2, 1, 2. 00 03 announces three stored pixels, packed
// as 34 50 with the last half byte unused, and 00 00 ends the line after 7 pixels.
const std::string WholeRow4 = std::string("\x04\x12\x00\x03\x34\x50\x00\x00", 8);

// Keeps the first bytes. Callers that pass size() - n need a file of at least n bytes, as the
// unsigned difference would otherwise wrap and nothing would be cut.
std::string Cut(const std::string& bytes, std::size_t keep)
{
    return bytes.substr(0, keep);
}

// ---- Sounds ----

struct WavFields
{
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // Bytes in one frame, or in one block of a compressed format. It must be given when channels *
    // bits / 8 is not the true size: one channel of 4 bits would give 0.
    std::optional<std::uint16_t> blockAlign;
    std::string extension; // after cbSize, which is written when this is not empty
    std::string samples;
    std::string chunksBefore; // chunks between fmt and data
    // The size the data chunk is to claim in place of its real one.
    std::optional<std::uint32_t> dataSize;
};

// An odd body is followed by a zero byte so that the next chunk starts at an even offset, but the
// size states the body alone: "odd" has size 3 and takes 12 bytes in all.
std::string Chunk(const std::string& id, const std::string& body)
{
    ByteWriter chunk;
    chunk.Text(id).U32(static_cast<std::uint32_t>(body.size())).Text(body);
    if (body.size() % 2 == 1) {
        chunk.U8(0);
    }
    return chunk.Bytes();
}

// Joins the format chunk, any extra chunks and the data chunk in that order and wraps them in a
// RIFF header, whose size counts what follows it, from "WAVE" on.
std::string Wav(const WavFields& fields)
{
    const std::uint16_t align =
        fields.blockAlign.value_or(static_cast<std::uint16_t>(fields.channels * fields.bits / 8));
    ByteWriter fmt;
    fmt.U16(fields.tag)
        .U16(fields.channels)
        .U32(fields.rate)
        .U32(fields.rate * align)
        .U16(align)
        .U16(fields.bits);
    // Plain formats end after 16 bytes. With an extension the chunk first holds its length in two
    // bytes, so 32 bytes of extension make 50.
    if (!fields.extension.empty()) {
        fmt.U16(static_cast<std::uint32_t>(fields.extension.size())).Text(fields.extension);
    }
    std::string data = Chunk("data", fields.samples);
    if (fields.dataSize) {
        ByteWriter size;
        size.U32(*fields.dataSize);
        // Bytes 4 to 7 of a chunk are its size. They are replaced after the chunk is made, so the
        // samples, the padding and the RIFF size still follow the real data.
        data.replace(4, 4, size.Bytes());
    }
    const std::string body = "WAVE" + Chunk("fmt ", fmt.Bytes()) + fields.chunksBefore + data;
    ByteWriter riff;
    riff.Text("RIFF").U32(static_cast<std::uint32_t>(body.size())).Text(body);
    return riff.Bytes();
}

// A few cycles of a falling saw, as unsigned 8-bit or signed 16, 24 or 32-bit samples.
std::string Saw(int frames, int channels, int bits)
{
    ByteWriter samples;
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // Falls by 1500 a frame and starts again after 16, staying between -11999 and 12000.
            // The second channel runs 700 lower, so swapped channels can be told apart.
            const int level = 12000 - (frame * 1500 + channel * 700) % 24000;
            switch (bits) {
            case 8:
                // Unsigned samples rest at 128, so the levels land between 82 and 174.
                samples.U8(static_cast<std::uint32_t>(128 + level / 256));
                break;
            case 16:
                samples.U16(static_cast<std::uint16_t>(level));
                break;
            case 24:
                // The level goes into the upper 16 bits and the low byte stays zero, which keeps
                // the loudness of the 16-bit form.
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

// Falls from 0.5 to -0.4375 in 16 steps. The bytes are copied as the host holds them, so unlike
// ByteWriter this follows the host's byte order.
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
    // The 7 header bytes of each channel already contain two samples and each byte left holds two
    // more: one channel gives 57 * 2 + 2 = 116, two give 50 + 2 = 52.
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
        for (int channel = 0; channel < channels; ++channel) {
            // The predictor selects one of the seven pairs above, so it is kept below 7.
            samples.U8(static_cast<std::uint32_t>(block % 7));
        }
        // A block header lists each field for all channels before the next field, hence a loop for
        // each field and not one loop over the channels.
        for (int channel = 0; channel < channels; ++channel) {
            samples.U16(16 + 8 * static_cast<std::uint32_t>(block));
        }
        for (int channel = 0; channel < channels; ++channel) {
            samples.U16(static_cast<std::uint16_t>(300 * channel));
        }
        for (int channel = 0; channel < channels; ++channel) {
            samples.U16(static_cast<std::uint16_t>(-200 * channel));
        }
        // Fills the block to exactly BlockAlign bytes with a fixed pattern; a shorter block would
        // shift the start of the next one.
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
    // Here the 4 header bytes of a channel hold one sample: one channel gives 68 * 2 + 1 = 137,
    // two give 64 + 1 = 65. With two channels the 64 bytes left are 8 whole groups of 4 bytes for
    // each channel.
    const int samplesPerBlock = (BlockAlign - 4 * channels) * 8 / (4 * channels) + 1;
    ByteWriter extension;
    extension.U16(static_cast<std::uint32_t>(samplesPerBlock));
    ByteWriter samples;
    for (int block = 0; block < blocks; ++block) {
        for (int channel = 0; channel < channels; ++channel) {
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
    // 2 bytes of valid bits, 4 of speaker mask and 16 of GUID make 22. The GUID's first number, 1,
    // is the plain PCM tag, while the tag in the header itself only says that the real format is
    // found here.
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

std::vector<TSeed> PictureSeeds()
{
    std::vector<TSeed> seeds;
    // The name becomes a file name in the corpus, and the tests pair committed and made files by
    // it, so names must differ within one list.
    auto add = [&](const std::string& name, const std::string& bytes) {
        seeds.push_back({name + ".bmp", bytes});
    };

    add("rgb24", Bmp(Uncompressed(5, 3, 24)));
    BmpFields topDown = Uncompressed(4, 3, 24);
    // Rows stores y = 2 first, and 2 - y turns that into the top row of the picture. The height
    // becomes -3, the mark of top-down order, only once the rows exist.
    topDown.pixels = Rows(4, 3, 24, [](int x, int y) { return Gradient(x, 2 - y); });
    topDown.height = -3;
    add("rgb24-top-down", Bmp(topDown));
    add("rgb32", Bmp(Uncompressed(3, 4, 32)));
    add("rgb555", Bmp(Uncompressed(5, 2, 16)));
    BmpFields rgb565 = Uncompressed(3, 3, 16);
    rgb565.compression = 3;
    rgb565.masks = {0xF800, 0x07E0, 0x001F, 0};
    add("rgb565-bit-fields", Bmp(rgb565));
    BmpFields argb = Uncompressed(3, 2, 32);
    argb.headerSize = V4Header;
    argb.compression = 3;
    argb.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    add("argb32-v4-header", Bmp(argb));
    BmpFields v5 = Uncompressed(4, 2, 24);
    v5.headerSize = V5Header;
    add("rgb24-v5-header", Bmp(v5));
    add("indexed8", Bmp(Uncompressed(6, 4, 8, 16)));
    add("indexed4", Bmp(Uncompressed(7, 3, 4)));
    add("mono", Bmp(Uncompressed(9, 2, 1)));
    BmpFields core = Uncompressed(5, 3, 8, 0);
    core.headerSize = CoreHeader;
    // Replaces the four-byte entries by three-byte ones. With no colour count in this header the
    // palette has to be the full 256.
    core.palette = Palette(256, 3);
    add("indexed8-os2-header", Bmp(core));
    BmpFields offsetInHeader = Uncompressed(4, 2, 24);
    offsetInHeader.dataOffset = 0;
    add("pixels-offset-inside-header", Bmp(offsetInHeader));
    // The last row leaves out its end of line, as the end of picture closes it.
    add("rle8", Bmp(RunLength8(WholeRow8 + WholeRow8 + WholeRow8.substr(0, 8) + EndOfPicture)));
    // A run of nine in a row six wide. The name has no broken- prefix, so the loader has to take
    // it.
    add("rle8-runs-past-row-end",
        Bmp(RunLength8(std::string("\x09\x02\x00\x00", 4) + WholeRow8 + WholeRow8)));
    add("rle4", Bmp(RunLength4(WholeRow4 + WholeRow4.substr(0, 6) + EndOfPicture)));

    const std::string whole24 = Bmp(Uncompressed(5, 3, 24));
    // The last stored row ends in one byte of padding, so cutting 7 bytes costs two whole pixels
    // of the top row.
    add("broken-pixels-cut-short", Cut(whole24, whole24.size() - 7));
    add("broken-header-cut-short", Cut(whole24, 30));
    BmpFields os2Short = core;
    // Each row holds 5 bytes of pixels and 3 of padding, so this removes only the padding of the
    // last row: the file is too short although no pixel is lost.
    add("broken-os2-pixels-cut-short", Cut(Bmp(os2Short), Bmp(os2Short).size() - 3));
    // Only the start of the pixels that the size claims.
    BmpFields huge = Uncompressed(10, 10, 24);
    // The pixels of the 10 by 10 picture, 320 bytes, stay in place while the header now calls for
    // 75,000,000.
    huge.width = 5000;
    huge.height = 5000;
    add("broken-huge", Bmp(huge));
    BmpFields wide = Uncompressed(10, 10, 24);
    wide.width = 100000;
    wide.height = 1;
    add("broken-wide-and-flat", Bmp(wide));
    BmpFields negativeWidth = Uncompressed(3, 3, 24);
    negativeWidth.width = -3;
    add("broken-negative-width", Bmp(negativeWidth));
    BmpFields lowest = Uncompressed(2, 1, 24);
    // The one height whose sign cannot be turned in 32 bits.
    lowest.height = INT32_MIN;
    add("broken-lowest-height", Bmp(lowest));
    BmpFields zeroHeight = Uncompressed(2, 1, 24);
    zeroHeight.height = 0;
    add("broken-zero-height", Bmp(zeroHeight));
    BmpFields manyColours = Uncompressed(2, 2, 8, 4);
    manyColours.coloursUsed = 1000;
    add("broken-palette-of-1000", Bmp(manyColours));
    BmpFields farOffset = Uncompressed(3, 2, 24);
    // Close to the largest signed 32-bit number: adding the 24 bytes of pixels goes past it.
    farOffset.dataOffset = 0x7FFFFFF0;
    add("broken-pixels-past-the-end", Bmp(farOffset));
    BmpFields oddBits = Uncompressed(3, 2, 24);
    oddBits.bits = 7;
    add("broken-seven-bits", Bmp(oddBits));
    BmpFields monoOfSixteen = Uncompressed(9, 2, 1);
    monoOfSixteen.coloursUsed = 16;
    monoOfSixteen.palette = Palette(16);
    add("broken-mono-palette-of-16", Bmp(monoOfSixteen));
    BmpFields twoPlanes = Uncompressed(3, 2, 24);
    twoPlanes.planes = 2;
    add("broken-two-planes", Bmp(twoPlanes));
    BmpFields fieldsOf24 = Uncompressed(3, 2, 24);
    fieldsOf24.compression = 3;
    add("broken-bit-fields-of-24-bits", Bmp(fieldsOf24));
    BmpFields header64 = Uncompressed(3, 2, 24);
    header64.headerSize = 64;
    // Bmp writes only the 40-byte layout for this size, so 24 zero bytes are added to keep the
    // file long enough for the 64 that it claims.
    add("broken-header-of-64", Bmp(header64) + std::string(24, '\0'));
    // 00 02 02 01 moves two pixels right and one row on without setting what lies between.
    add("broken-rle8-jump",
        Bmp(RunLength8(WholeRow8 + std::string("\x00\x02\x02\x01", 4) + WholeRow8 + EndOfPicture)));
    add("broken-rle8-ends-early", Bmp(RunLength8(WholeRow8 + EndOfPicture)));
    // The middle row ends after two of its six pixels.
    add("broken-rle8-short-row",
        Bmp(RunLength8(WholeRow8 + std::string("\x02\x01\x00\x00", 4) + WholeRow8 + EndOfPicture)));
    // A count without the value to repeat.
    add("broken-rle8-cut-inside-run", Bmp(RunLength8(WholeRow8 + WholeRow8 + "\x03")));
    add("broken-rle8-cut-inside-stored-values",
        Bmp(RunLength8(WholeRow8 + WholeRow8 + std::string("\x00\x06\x01\x02", 4))));
    add("broken-rle4-short-row",
        Bmp(RunLength4(std::string("\x04\x12\x00\x00", 4) + WholeRow4 + EndOfPicture)));
    // Five stored pixels would need three bytes, and the two present hold four.
    add("broken-rle4-cut-inside-stored-values",
        Bmp(RunLength4(WholeRow4 + std::string("\x00\x05\x12\x34", 4))));
    // The literal is longer than 24 bytes; the length stops it after the image's width and height.
    add("broken-png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02", 24));
    add("broken-text", "this is not a picture\n");
    add("broken-empty", "");
    return seeds;
}

std::vector<TSeed> SoundSeeds()
{
    std::vector<TSeed> seeds;
    auto add = [&](const std::string& name, const std::string& bytes) {
        seeds.push_back({name + ".wav", bytes});
    };

    WavFields pcm16;
    pcm16.samples = Saw(80, 1, 16);
    add("pcm16-mono", Wav(pcm16));
    WavFields pcm8;
    pcm8.channels = 2;
    pcm8.rate = 11025;
    pcm8.bits = 8;
    pcm8.samples = Saw(50, 2, 8);
    add("pcm8-stereo", Wav(pcm8));
    WavFields pcm24;
    pcm24.rate = 44100;
    pcm24.bits = 24;
    pcm24.samples = Saw(40, 1, 24);
    add("pcm24-mono", Wav(pcm24));
    WavFields pcm32;
    pcm32.channels = 2;
    pcm32.rate = 48000;
    pcm32.bits = 32;
    pcm32.samples = Saw(30, 2, 32);
    add("pcm32-stereo", Wav(pcm32));
    WavFields ieee;
    ieee.tag = 3;
    ieee.bits = 32;
    ieee.samples = FloatSaw(40);
    add("float32-mono", Wav(ieee));
    WavFields alaw;
    alaw.tag = 6;
    alaw.bits = 8;
    // These formats use one byte a sample and any byte is a valid code, so the 8-bit saw serves as
    // data although it decodes to another curve.
    alaw.samples = Saw(60, 1, 8);
    add("a-law", Wav(alaw));
    WavFields mulaw = alaw;
    mulaw.tag = 7;
    add("mu-law", Wav(mulaw));
    add("ms-adpcm-mono", Wav(MicrosoftAdpcm(1, 2)));
    add("ms-adpcm-stereo", Wav(MicrosoftAdpcm(2, 2)));
    add("ima-adpcm-mono", Wav(ImaAdpcm(1, 2)));
    add("ima-adpcm-stereo", Wav(ImaAdpcm(2, 2)));
    add("extensible-pcm16", Wav(Extensible()));
    WavFields withList = pcm16;
    // A nested list and a chunk of odd size stand before the data, so a loader that expects the
    // samples at byte 44, or forgets the padding byte, would miss them.
    withList.chunksBefore =
        Chunk("LIST", "INFO" + Chunk("ISFT", "zorvanta")) + Chunk("junk", "odd");
    add("pcm16-list-and-odd-chunk", Wav(withList));

    const std::string whole = Wav(pcm16);
    add("broken-cut-inside-header", Cut(whole, 30));
    // The file has 44 bytes of headers and 160 of samples. Cutting 21 leaves 139, so the data also
    // ends in the middle of a sample.
    add("broken-cut-inside-samples", Cut(whole, whole.size() - 21));
    WavFields claimsMore = pcm16;
    // Only the data chunk makes this claim; the RIFF size still matches the 160 bytes present.
    claimsMore.dataSize = 0x7FFFFFF0;
    add("broken-data-claims-2-gigabytes", Wav(claimsMore));
    // Keeps the RIFF header of 12 bytes, the chunk header of 8 and the 16 of the format, and
    // nothing after them.
    add("broken-no-data-chunk", Cut(whole, 12 + 8 + 16));
    add("broken-no-format-chunk",
        "RIFF" + std::string("\x0C\0\0\0", 4) + "WAVE" + Chunk("data", Saw(10, 1, 16)));
    WavFields noChannels = pcm16;
    noChannels.channels = 0;
    // Set by hand because no channels would make the block size 0 as well, and the seed is to have
    // one wrong field.
    noChannels.blockAlign = 2;
    add("broken-no-channels", Wav(noChannels));
    WavFields noRate = pcm16;
    noRate.rate = 0;
    add("broken-rate-zero", Wav(noRate));
    WavFields noBits = pcm16;
    noBits.bits = 0;
    noBits.blockAlign = 2;
    add("broken-zero-bits", Wav(noBits));
    WavFields unknownTag = pcm16;
    // The samples stay plain PCM; only the tag names another format.
    unknownTag.tag = 0x55;
    add("broken-mpeg-tag", Wav(unknownTag));
    WavFields slowest = pcm8;
    slowest.channels = 1;
    slowest.rate = 1;
    // 4000 samples at one a second last over an hour in a file of about 4 KB, so the size of the
    // file says little about the length of the sound.
    slowest.samples = Saw(4000, 1, 8);
    add("broken-one-hertz-for-an-hour", Wav(slowest));
    // A RIFF file whose form type is not WAVE.
    add("broken-avi", "RIFF" + std::string("\x10\0\0\0", 4) + "AVI LIST" + std::string(64, 'U'));
    add("broken-text", "these are not the sounds you are looking for");
    add("broken-empty", "");
    return seeds;
}
