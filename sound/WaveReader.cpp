#include "sound/WaveReader.h"

#include "platform/DataFile.h"
#include "sound/WaveDecoding.h"
#include "sound/WaveFormatChunk.h"
#include "sound/WaveSampleDecoding.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

// The refusals that come after the game's own first checks keep the words players have seen
// from the audio library the game read its sounds with before.
namespace {

using namespace wave;

const char* const NotWave = "it is not a WAVE file";
constexpr std::size_t WaveHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
// Corrupt files could otherwise waste time on millions of empty chunks.
constexpr int MostChunks = 10000;

bool HasId(Bytes bytes, std::size_t at, const char* id)
{
    return std::memcmp(bytes.data() + at, id, 4) == 0;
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
    if (std::string why =
            ReadFormat(chunks.Format.Body(bytes, MostFormatBytes), chunks.Format.Length, format);
        !why.empty()) {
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
