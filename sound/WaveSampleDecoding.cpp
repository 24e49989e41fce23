#include "sound/WaveSampleDecoding.h"

#include <algorithm>
#include <cstdint>

namespace wave {

namespace {

void PutS16(std::vector<std::uint8_t>& into, std::size_t sample, int value)
{
    into[sample * 2] = static_cast<std::uint8_t>(value & 0xFF);
    into[sample * 2 + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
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

int Clamp16(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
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

} // namespace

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

std::vector<std::uint8_t> LawSamples(const Format& format, Bytes data)
{
    const std::size_t count = data.size() / format.BlockAlign * format.Channels;
    std::vector<std::uint8_t> samples(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        PutS16(samples, i, format.Encoding == ALaw ? FromALaw(data[i]) : FromMuLaw(data[i]));
    }
    return samples;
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

} // namespace wave
