#include "sound/WaveReader.h"

#include "platform/DataFile.h"
#include "sound/WaveDecoding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

// The refusals that come after the game's own first checks keep the words players have seen
// from the audio library the game read its sounds with before.
namespace {

using Bytes = std::span<const std::uint8_t>;

const char* const NotWave = "it is not a WAVE file";
constexpr std::size_t WaveHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
// Corrupt files could otherwise waste time on millions of empty chunks.
constexpr int MostChunks = 10000;
// Enough of the format chunk for every encoding read here: Microsoft ADPCM lists up to 256
// pairs of coefficients after 22 bytes of fields.
constexpr std::size_t MostFormatBytes = 22 + 256 * 4;

enum Encoding : std::uint16_t {
    Unknown = 0,
    Pcm = 1,
    MicrosoftAdpcm = 2,
    IeeeFloat = 3,
    ALaw = 6,
    MuLaw = 7,
    ImaAdpcm = 0x11,
    Mpeg = 0x50,
    MpegLayer3 = 0x55,
    Extensible = 0xFFFE,
};

std::uint16_t U16(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::int16_t S16(Bytes bytes, std::size_t at)
{
    return static_cast<std::int16_t>(U16(bytes, at));
}

std::uint32_t U32(Bytes bytes, std::size_t at)
{
    return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

bool HasId(Bytes bytes, std::size_t at, const char* id)
{
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

void PutS16(std::vector<std::uint8_t>& into, std::size_t sample, int value)
{
    into[sample * 2] = static_cast<std::uint8_t>(value & 0xFF);
    into[sample * 2 + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// The chunks of the file up to its samples must lie within it. An empty string when they do.
std::string CheckChunks(Bytes file)
{
    std::size_t at = WaveHeaderSize;
    while (at + ChunkHeaderSize <= file.size()) {
        const std::uint64_t length = U32(file, at + 4);
        const std::uint64_t left = file.size() - at - ChunkHeaderSize;
        if (length > left) {
            return "the file is cut short: a chunk claims " + std::to_string(length) +
                   " bytes where " + std::to_string(left) + " are left";
        }
        if (HasId(file, at, "data")) {
            break;
        }
        // Chunks start at even places: an odd-sized one is followed by a padding byte.
        at += ChunkHeaderSize + length + (length & 1);
    }
    return "";
}

struct Chunk
{
    std::size_t At = 0; // where its body starts
    std::uint32_t Length = 0;

    Bytes Body(Bytes file, std::size_t most = SIZE_MAX) const
    {
        const std::size_t start = std::min(At, file.size());
        return file.subspan(start, std::min({std::size_t{Length}, most, file.size() - start}));
    }
};

struct Chunks
{
    Chunk Format;
    Chunk Data;
    std::string Failure;
};

// The format and data chunks among those the RIFF header's size covers; its size zero covers
// all the file.
Chunks FindChunks(Bytes file)
{
    const std::uint32_t riffLength = U32(file, 4);
    const std::uint64_t riffEnd = ChunkHeaderSize + (riffLength == 0 ? UINT32_MAX : riffLength);
    std::optional<Chunk> format;
    std::optional<Chunk> data;
    Chunk chunk{WaveHeaderSize, 0};
    int count = 0;
    while (riffEnd > chunk.At + std::uint64_t{chunk.Length} + (chunk.Length & 1)) {
        if (count++ >= MostChunks) {
            return {
                {}, {}, "Chunk count in WAVE file exceeds limit of " + std::to_string(MostChunks)};
        }
        const std::uint64_t next = chunk.At + std::uint64_t{chunk.Length} + (chunk.Length & 1);
        if (next + ChunkHeaderSize > file.size()) {
            break;
        }
        const auto header = static_cast<std::size_t>(next);
        chunk = {header + ChunkHeaderSize, U32(file, header + 4)};
        if (HasId(file, header, "fmt ") && !format) {
            if (data) {
                return {{}, {}, "fmt chunk after data chunk in WAVE file"};
            }
            format = chunk;
        } else if (HasId(file, header, "data") && !data) {
            data = chunk;
        }
        if (format && data) {
            break;
        }
    }
    if (!format) {
        return {{}, {}, "Missing fmt chunk in WAVE file"};
    }
    if (!data) {
        return {{}, {}, "Missing data chunk in WAVE file"};
    }
    return {*format, *data, ""};
}

// The fields of the format chunk.
struct Format
{
    std::uint16_t Tag = 0;
    std::uint16_t Encoding = 0; // the tag, or what the extensible header's GUID names
    std::uint16_t Channels = 0;
    std::uint32_t Rate = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t Bits = 0;
    std::uint16_t ExtensionSize = 0;
    std::uint32_t SamplesPerBlock = 0;
    std::array<std::uint8_t, 16> Guid{};
    Bytes Body;
};

std::uint16_t GuidEncoding(const std::array<std::uint8_t, 16>& guid)
{
    // The GUIDs of the extensible header's formats: the format tag, then a fixed tail.
    const std::uint8_t tail[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
    for (const std::uint16_t encoding : {Pcm, MicrosoftAdpcm, IeeeFloat, ALaw, MuLaw, ImaAdpcm}) {
        if (guid[0] == (encoding & 0xFF) && guid[1] == encoding >> 8 &&
            std::memcmp(guid.data() + 2, tail, sizeof tail) == 0) {
            return encoding;
        }
    }
    return Unknown;
}

std::string ReadFormat(Bytes file, const Chunk& chunk, Format& format)
{
    const Bytes body = chunk.Body(file, MostFormatBytes);
    if (chunk.Length < 14) {
        return "Invalid WAVE fmt chunk length (too small)";
    }
    if (body.size() < 14) {
        return "Could not read data of WAVE fmt chunk";
    }
    format.Body = body;
    format.Tag = U16(body, 0);
    format.Encoding = format.Tag;
    format.Channels = U16(body, 2);
    format.Rate = U32(body, 4);
    format.BlockAlign = U16(body, 12);
    if (body.size() >= 16) {
        format.Bits = U16(body, 14);
    } else if (format.Tag == Pcm) {
        return "Missing wBitsPerSample field in WAVE fmt chunk";
    }
    if (body.size() >= 18) {
        format.ExtensionSize = U16(body, 16);
    }
    if (format.Tag == Extensible) {
        if (body.size() < 40 || format.ExtensionSize < 22) {
            return "Extensible WAVE header too small";
        }
        // Its valid bits stand for the samples per block of the ADPCM formats.
        format.SamplesPerBlock = U16(body, 18);
        std::copy_n(body.begin() + 24, 16, format.Guid.begin());
        format.Encoding = GuidEncoding(format.Guid);
    }
    return "";
}

std::string CheckPcm(const Format& format)
{
    if (format.Encoding == Pcm && format.Bits != 8 && format.Bits != 16 && format.Bits != 24 &&
        format.Bits != 32) {
        return std::to_string(format.Bits) + "-bit PCM format not supported";
    }
    if (format.Encoding == IeeeFloat && format.Bits != 32) {
        return std::to_string(format.Bits) + "-bit IEEE floating-point format not supported";
    }
    // A block may hold a part of a frame, as long as whole blocks make whole frames.
    if (format.Channels * format.Bits % (format.BlockAlign * 8) != 0) {
        return "Unsupported block alignment";
    }
    return "";
}

std::string CheckLaw(const Format& format)
{
    if (format.Bits != 8) {
        return "Invalid companded bits per sample of " + std::to_string(format.Bits);
    }
    if (format.BlockAlign != format.Channels) {
        return "Unsupported block alignment";
    }
    return "";
}

// The predictor coefficients every Microsoft ADPCM file lists first.
constexpr std::int16_t StandardCoefficients[14] = {256, 0,   512, -256, 0,    0,   192,
                                                   64,  240, 0,   460,  -208, 392, -232};

std::string CheckMicrosoftAdpcm(Format& format, std::vector<std::int16_t>& coefficients)
{
    const std::size_t headerBytes = std::size_t{7} * format.Channels;
    // Ordering the nibbles of more than two channels is not laid down anywhere.
    if (format.Channels > 2) {
        return "Invalid number of channels";
    }
    if (format.Bits != 4) {
        return "Invalid MS ADPCM bits per sample of " + std::to_string(format.Bits);
    }
    if (format.BlockAlign < headerBytes) {
        return "Invalid MS ADPCM block size (nBlockAlign)";
    }
    if (format.Tag == Extensible) {
        return "MS ADPCM with the extensible header is not supported";
    }
    const Bytes body = format.Body;
    if (body.size() < 22) {
        return "Could not read MS ADPCM format header";
    }
    format.SamplesPerBlock = U16(body, 18);
    // A block names its coefficient pair with one byte.
    const std::size_t pairs = std::min<std::size_t>(U16(body, 20), 256);
    if (body.size() < 22 + pairs * 4) {
        return "Could not read custom coefficients in MS ADPCM format header";
    }
    if (format.ExtensionSize < 4 + pairs * 4) {
        return "Invalid MS ADPCM format header (too small)";
    }
    if (pairs < 7) {
        return "Missing required coefficients in MS ADPCM format header";
    }
    coefficients.resize(pairs * 2);
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        coefficients[i] = S16(body, 22 + i * 2);
        if (i < 14 && coefficients[i] != StandardCoefficients[i]) {
            return "Wrong preset coefficients in MS ADPCM format header";
        }
    }
    // Two samples of each channel come whole in the block's header.
    const std::size_t dataSamples =
        (format.BlockAlign - headerBytes) * 8 / (std::size_t{4} * format.Channels);
    if (format.SamplesPerBlock == 0) {
        format.SamplesPerBlock = static_cast<std::uint32_t>(dataSamples + 2);
    }
    if (format.SamplesPerBlock == 1 || dataSamples + 2 < format.SamplesPerBlock) {
        return "Invalid number of samples per MS ADPCM block (wSamplesPerBlock)";
    }
    return "";
}

std::string CheckImaAdpcm(Format& format)
{
    const std::size_t headerBytes = std::size_t{4} * format.Channels;
    if (format.Bits == 3) {
        return "3-bit IMA ADPCM currently not supported";
    }
    if (format.Bits != 4) {
        return "Invalid IMA ADPCM bits per sample of " + std::to_string(format.Bits);
    }
    if (format.BlockAlign < headerBytes || format.BlockAlign % 4 != 0) {
        return "Invalid IMA ADPCM block size (nBlockAlign)";
    }
    if (format.Tag != Extensible && format.Body.size() >= 20 && format.ExtensionSize >= 2) {
        format.SamplesPerBlock = U16(format.Body, 18);
    }
    // One sample of each channel comes whole in the block's header.
    const std::size_t dataSamples =
        (format.BlockAlign - headerBytes) * 8 / (std::size_t{4} * format.Channels);
    if (format.SamplesPerBlock == 0) {
        format.SamplesPerBlock = static_cast<std::uint32_t>(dataSamples + 1);
    }
    if (dataSamples + 1 < format.SamplesPerBlock) {
        return "Invalid number of samples per IMA ADPCM block (wSamplesPerBlock)";
    }
    return "";
}

std::string CheckFormat(Format& format, std::vector<std::int16_t>& coefficients)
{
    if (format.Channels == 0) {
        return "Invalid number of channels";
    }
    if (format.Channels > 255) {
        return "Number of channels exceeds limit of 255";
    }
    if (format.Rate == 0) {
        return "Invalid sample rate";
    }
    if (format.Rate > INT_MAX) {
        return "Sample rate exceeds limit of " + std::to_string(INT_MAX);
    }
    switch (format.Encoding) {
    case Pcm:
    case IeeeFloat:
    case ALaw:
    case MuLaw:
    case MicrosoftAdpcm:
    case ImaAdpcm:
        if (format.Body.size() < 16) {
            return "Missing wBitsPerSample field in WAVE fmt chunk";
        }
        if (format.Bits == 0) {
            return "Invalid bits per sample";
        }
        if (format.BlockAlign == 0) {
            return "Invalid block alignment";
        }
        break;
    default:
        break;
    }
    switch (format.Encoding) {
    case Pcm:
    case IeeeFloat:
        return CheckPcm(format);
    case ALaw:
    case MuLaw:
        return CheckLaw(format);
    case MicrosoftAdpcm:
        return CheckMicrosoftAdpcm(format, coefficients);
    case ImaAdpcm:
        return CheckImaAdpcm(format);
    case Mpeg:
    case MpegLayer3:
        return "MPEG formats not supported";
    default:
        break;
    }
    if (format.Tag == Extensible) {
        const auto& g = format.Guid;
        std::string guid =
            Hex(g[0] | g[1] << 8 | g[2] << 16 | static_cast<unsigned>(g[3]) << 24, 8) + "-" +
            Hex(g[4] | g[5] << 8, 4) + "-" + Hex(g[6] | g[7] << 8, 4) + "-";
        for (std::size_t i = 8; i < g.size(); ++i) {
            guid += Hex(g[i], 2);
        }
        return "Unknown WAVE format GUID: " + guid;
    }
    return "Unknown WAVE format tag: 0x" + Hex(format.Encoding, 4);
}

// The whole blocks of samples, 24-bit ones widened to 32 with a zero low byte. A frame that
// blocks leave unfinished is dropped when the samples are converted.
std::vector<std::uint8_t> PcmSamples(const Format& format, Bytes data)
{
    const std::size_t blocks = data.size() / format.BlockAlign;
    if (format.Bits != 24 || format.Encoding != Pcm) {
        return {data.begin(),
                data.begin() + static_cast<std::ptrdiff_t>(blocks * format.BlockAlign)};
    }
    // Counted as the audio library counted them, a block to a frame, yet never past the data.
    const std::size_t count = std::min(blocks * format.Channels, data.size() / 3);
    std::vector<std::uint8_t> samples(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(i * 3), 3,
                    samples.begin() + static_cast<std::ptrdiff_t>(i * 4 + 1));
    }
    return samples;
}

// The G.711 expansions of a companded byte to a 16-bit sample.
int FromALaw(std::uint8_t byte)
{
    const int folded = byte ^ 0x55;
    const int exponent = (folded >> 4) & 0x7;
    int magnitude = (folded & 0xF) << 4 | 0x8;
    if (exponent > 0) {
        magnitude += 0x100;
    }
    if (exponent > 1) {
        magnitude <<= exponent - 1;
    }
    return (folded & 0x80) != 0 ? magnitude : -magnitude;
}

int FromMuLaw(std::uint8_t byte)
{
    const int inverted = ~byte & 0xFF;
    const int exponent = (inverted >> 4) & 0x7;
    const int magnitude = ((((inverted & 0xF) << 3) + 0x84) << exponent) - 0x84;
    return (inverted & 0x80) != 0 ? -magnitude : magnitude;
}

std::vector<std::uint8_t> LawSamples(const Format& format, Bytes data)
{
    const std::size_t count = data.size() / format.BlockAlign * format.Channels;
    std::vector<std::uint8_t> samples(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        PutS16(samples, i, format.Encoding == ALaw ? FromALaw(data[i]) : FromMuLaw(data[i]));
    }
    return samples;
}

int Clamp16(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

// Microsoft ADPCM: each block opens, for each channel, with the index of its coefficient pair,
// its step and its first two samples (the later one first), then four bits a sample,
// channels interleaved, the high nibble first. Only whole blocks are decoded.
std::vector<std::uint8_t> MicrosoftAdpcmSamples(const Format& format, Bytes data,
                                                const std::vector<std::int16_t>& coefficients,
                                                std::string& failure)
{
    static constexpr int Adaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                           768, 614, 512, 409, 307, 230, 230, 230};
    const std::size_t channels = format.Channels;
    const std::size_t perBlock = format.SamplesPerBlock;
    const std::size_t blocks = data.size() / format.BlockAlign;
    std::vector<std::uint8_t> samples(blocks * perBlock * channels * 2);
    std::vector<int> out(perBlock * channels);
    for (std::size_t block = 0; block < blocks; ++block) {
        const Bytes bytes = data.subspan(block * format.BlockAlign, format.BlockAlign);
        int first[2] = {};
        int second[2] = {};
        unsigned step[2] = {};
        for (std::size_t c = 0; c < channels; ++c) {
            const std::size_t pair = bytes[c];
            // One past the pairs listed reads nothing meaningful either.
            if (pair >= coefficients.size() / 2) {
                failure = "Invalid MS ADPCM coefficient index in block header";
                return {};
            }
            first[c] = coefficients[pair * 2];
            second[c] = coefficients[pair * 2 + 1];
            step[c] = U16(bytes, channels + c * 2);
            out[channels + c] = S16(bytes, channels * 3 + c * 2);
            out[c] = S16(bytes, channels * 5 + c * 2);
        }
        std::size_t at = channels * 7;
        bool high = true;
        for (std::size_t i = channels * 2; i < perBlock * channels; ++i) {
            const std::size_t c = i % channels;
            const int nibble = high ? bytes[at] >> 4 : bytes[at++] & 0xF;
            high = !high;
            const int predicted =
                (out[i - channels] * first[c] + out[i - channels * 2] * second[c]) / 256;
            out[i] = Clamp16(predicted + static_cast<std::int64_t>(step[c]) *
                                             (nibble >= 8 ? nibble - 16 : nibble));
            step[c] = std::clamp<unsigned>(step[c] * Adaptation[nibble] / 256, 16, UINT16_MAX);
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            PutS16(samples, block * out.size() + i, out[i]);
        }
    }
    return samples;
}

int ImaNibble(std::int8_t& index, int last, int nibble)
{
    static constexpr int IndexChange[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
    static constexpr int Steps[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
        25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
        88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
        307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
        1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
        3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
        12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    const int clamped = std::clamp<int>(index, 0, 88);
    const int step = Steps[clamped];
    index = static_cast<std::int8_t>(clamped + IndexChange[nibble & 7]);
    // Shifts and sums, as the format was laid down, drop bits a product would keep.
    int delta = step >> 3;
    delta += (nibble & 4) != 0 ? step : 0;
    delta += (nibble & 2) != 0 ? step >> 1 : 0;
    delta += (nibble & 1) != 0 ? step >> 2 : 0;
    return Clamp16(last + ((nibble & 8) != 0 ? -delta : delta));
}

// IMA ADPCM: each block opens, for each channel, with its first sample and step index, then
// four bits a sample, the low nibble first, in runs of eight samples of one channel. Only whole
// blocks are decoded, and none when a block is too small for the samples it claims.
std::vector<std::uint8_t> ImaAdpcmSamples(const Format& format, Bytes data)
{
    const std::size_t channels = format.Channels;
    const std::size_t perBlock = format.SamplesPerBlock;
    const std::size_t runs = (perBlock - 1 + 7) / 8;
    if (channels * 4 + runs * channels * 4 > format.BlockAlign) {
        return {};
    }
    const std::size_t blocks = data.size() / format.BlockAlign;
    std::vector<std::uint8_t> samples(blocks * perBlock * channels * 2);
    std::vector<int> out(perBlock * channels);
    std::vector<std::int8_t> index(channels);
    for (std::size_t block = 0; block < blocks; ++block) {
        const Bytes bytes = data.subspan(block * format.BlockAlign, format.BlockAlign);
        for (std::size_t c = 0; c < channels; ++c) {
            out[c] = S16(bytes, c * 4);
            index[c] = static_cast<std::int8_t>(bytes[c * 4 + 2]);
        }
        std::size_t at = channels * 4;
        for (std::size_t run = 0; run < runs; ++run) {
            const std::size_t first = 1 + run * 8;
            const std::size_t count = std::min<std::size_t>(8, perBlock - first);
            for (std::size_t c = 0; c < channels; ++c) {
                int last = out[(first - 1) * channels + c];
                for (std::size_t i = 0; i < count; ++i) {
                    const int nibble = i % 2 == 0 ? bytes[at] & 0xF : bytes[at++] >> 4;
                    last = ImaNibble(index[c], last, nibble);
                    out[(first + i) * channels + c] = last;
                }
                at += count % 2;
            }
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            PutS16(samples, block * out.size() + i, out[i]);
        }
    }
    return samples;
}

TSampleFormat StoredFormat(const Format& format)
{
    switch (format.Encoding) {
    case Pcm:
        return format.Bits == 8    ? TSampleFormat::Unsigned8
               : format.Bits == 16 ? TSampleFormat::Signed16
                                   : TSampleFormat::Signed32;
    case IeeeFloat:
        return TSampleFormat::Float32;
    default:
        return TSampleFormat::Signed16;
    }
}

// The samples at the sound's own rate: the conversion to the device's makes a sound of few
// samples a second many times larger. An empty string when the sound may be played.
std::string CheckSamples(const TWaveFormat& format, std::size_t length)
{
    const auto frameBytes = static_cast<std::size_t>(format.FrameBytes());
    if (length < frameBytes) {
        return "it has no samples to play";
    }
    if (format.Rate < LowestSampleRate) {
        return "its sample rate, " + std::to_string(format.Rate) + " Hz, is below the " +
               std::to_string(LowestSampleRate) + " Hz a sound needs";
    }
    if (format.Rate > HighestSampleRate) {
        return "its sample rate, " + std::to_string(format.Rate) + " Hz, is above the " +
               std::to_string(HighestSampleRate) + " Hz a sound may have";
    }
    const std::uint64_t frames = length / frameBytes;
    const auto rate = static_cast<std::uint64_t>(format.Rate);
    if (frames > LongestSoundSeconds * rate) {
        return "it lasts " + std::to_string(frames / rate) + " seconds, longer than the " +
               std::to_string(LongestSoundSeconds) + " a sound may";
    }
    return "";
}

TWaveSamples Refuse(std::string why)
{
    return {{}, {}, std::move(why)};
}

} // namespace

int BytesPerSample(TSampleFormat format)
{
    switch (format) {
    case TSampleFormat::Unsigned8:
        return 1;
    case TSampleFormat::Signed16:
        return 2;
    default:
        return 4;
    }
}

TWaveSamples ReadWave(Bytes bytes)
{
    if (bytes.size() < WaveHeaderSize) {
        return Refuse(NotWave);
    }
    if (static_cast<std::uint64_t>(bytes.size()) > LargestSoundFile) {
        return Refuse("the file is larger than any sound the game accepts");
    }
    if (!HasId(bytes, 0, "RIFF") || !HasId(bytes, 8, "WAVE")) {
        return Refuse(NotWave);
    }
    if (std::string why = CheckChunks(bytes); !why.empty()) {
        return Refuse(why);
    }
    const Chunks chunks = FindChunks(bytes);
    if (!chunks.Failure.empty()) {
        return Refuse(chunks.Failure);
    }
    Format format;
    std::vector<std::int16_t> coefficients;
    if (std::string why = ReadFormat(bytes, chunks.Format, format); !why.empty()) {
        return Refuse(why);
    }
    if (std::string why = CheckFormat(format, coefficients); !why.empty()) {
        return Refuse(why);
    }
    const Bytes data = chunks.Data.Body(bytes);
    TWaveSamples read;
    read.Format = {StoredFormat(format), format.Channels, static_cast<int>(format.Rate)};
    switch (format.Encoding) {
    case ALaw:
    case MuLaw:
        read.Samples = LawSamples(format, data);
        break;
    case MicrosoftAdpcm:
        read.Samples = MicrosoftAdpcmSamples(format, data, coefficients, read.Failure);
        break;
    case ImaAdpcm:
        read.Samples = ImaAdpcmSamples(format, data);
        break;
    default:
        read.Samples = PcmSamples(format, data);
        break;
    }
    if (read.Failure.empty()) {
        read.Failure = CheckSamples(read.Format, read.Samples.size());
    }
    if (!read.Failure.empty()) {
        read.Samples = {};
    }
    return read;
}

TWaveSamples ReadWaveFile(TDataFile& file)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    const std::int64_t got = file.ReadAll(reinterpret_cast<char*>(bytes.data()));
    if (got < 0) {
        return Refuse(file.Failure());
    }
    bytes.resize(static_cast<std::size_t>(got));
    return ReadWave(bytes);
}
