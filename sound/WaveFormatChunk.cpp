/*
 * Parses the fmt chunk of a WAVE file and decides whether its samples can be decoded. ReadFormat
 * must run first: it copies the raw fields into a Format and settles the encoding. CheckFormat
 * then tests those fields, hands over to the rules of the encoding, and may fill in the samples
 * per block and the ADPCM coefficients. StoredFormat relies on a format that passed. Both steps
 * return an empty string for success and otherwise the reason for refusal.
 */
#include "sound/WaveFormatChunk.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace wave {

namespace {

// The digits are a minimum width, padded with zeros; a larger value is not cut.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// The tag lies low byte first in the GUID. An encoding outside this list gives Unknown, so
// CheckFormat reports the whole GUID instead of a tag.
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

// CheckFormat has already refused a zero BlockAlign, which would make the remainder below divide
// by zero. For 16-bit stereo a frame is 32 bits: a BlockAlign of 4 or 2 divides it evenly, while 3
// leaves 32 % 24 = 8 and is refused.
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

// Companded samples take one byte each, so a block must be exactly one frame; the partial blocks
// CheckPcm lets through are refused here.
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
    // Each channel's block header has a predictor byte, a two-byte delta and two 16-bit samples.
    const std::size_t headerBytes = std::size_t{7} * format.Channels;
    // Ordering the nibbles of more than two channels is not laid down anywhere.
    if (format.Channels > 2) {
        return "Invalid number of channels";
    }
    if (format.Bits != 4) {
        return "Invalid MS ADPCM bits per sample of " + std::to_string(format.Bits);
    }
    // Also keeps the unsigned subtraction of headerBytes further down from wrapping around.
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
    // The extension covers the two 16-bit fields before the coefficients as well, so seven pairs
    // need 4 + 28 = 32 bytes.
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
    // Zero means the file leaves the count to be derived. A mono block of 256 bytes gives (256 -
    // 7) * 8 / 4 = 498 samples, and 500 with the two in the header.
    if (format.SamplesPerBlock == 0) {
        format.SamplesPerBlock = static_cast<std::uint32_t>(dataSamples + 2);
    }
    // One sample is fewer than the header alone holds. A count below what the block has room for
    // is accepted.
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
    // Beyond the header, the data comes in four-byte groups for each channel, hence the multiple
    // of four.
    if (format.BlockAlign < headerBytes || format.BlockAlign % 4 != 0) {
        return "Invalid IMA ADPCM block size (nBlockAlign)";
    }
    // With the extensible header, ReadFormat has already taken the count from the same offset.
    if (format.Tag != Extensible && format.Body.size() >= 20 && format.ExtensionSize >= 2) {
        format.SamplesPerBlock = U16(format.Body, 18);
    }
    // One sample of each channel comes whole in the block's header.
    const std::size_t dataSamples =
        (format.BlockAlign - headerBytes) * 8 / (std::size_t{4} * format.Channels);
    // A mono block of 256 bytes gives (256 - 4) * 8 / 4 = 504 samples, and 505 with the header's
    // one.
    if (format.SamplesPerBlock == 0) {
        format.SamplesPerBlock = static_cast<std::uint32_t>(dataSamples + 1);
    }
    if (dataSamples + 1 < format.SamplesPerBlock) {
        return "Invalid number of samples per IMA ADPCM block (wSamplesPerBlock)";
    }
    return "";
}

} // namespace

// The length is what the chunk claims and the body is what could be read of it, so each is tested
// with its own message.
std::string ReadFormat(Bytes body, std::uint32_t length, Format& format)
{
    if (length < 14) {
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
        // Other tags pass without the field here; CheckFormat refuses them later if their encoding
        // needs it.
        return "Missing wBitsPerSample field in WAVE fmt chunk";
    }
    if (body.size() >= 18) {
        format.ExtensionSize = U16(body, 16);
    }
    if (format.Tag == Extensible) {
        // The 18 bytes up to the extension size and the 22 after it make 40, so the GUID at bytes
        // 24 to 39 is present.
        if (body.size() < 40 || format.ExtensionSize < 22) {
            return "Extensible WAVE header too small";
        }
        // Its valid bits stand for the samples per block of the ADPCM formats.
        format.SamplesPerBlock = U16(body, 18);
        std::copy_n(body.begin() + 24, 16, format.Guid.begin());
        // Tag stays Extensible, which the ADPCM checks and the GUID message depend on.
        format.Encoding = GuidEncoding(format.Guid);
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
    // These tests come before the rules of each encoding, which divide by BlockAlign or count on a
    // bit depth being present. Other encodings skip them, so they are refused for their format and
    // not for a missing field.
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
        // The first three groups are numbers stored low byte first, so bytes 1, 0, 0, 0 print as
        // 00000001; the last eight bytes print in file order.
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

// PCM of 24 bits shares Signed32 with 32-bit PCM, having no format of its own here. The companded
// and ADPCM encodings reach the default and give Signed16, whatever their Bits say.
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

} // namespace wave
