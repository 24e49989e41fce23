#include "platform/pictures/BmpLayout.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr std::size_t FileHeaderSize = 14;
// The old OS/2 header with 16-bit sizes and three-byte palette entries, the Windows header, and
// its two longer versions that carry the colour masks inside.
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V4HeaderSize = 108;
constexpr std::uint32_t V5HeaderSize = 124;
// Three colour masks follow a Windows header when the pixels are stored as bit fields.
constexpr std::int64_t ColourMasksSize = 12;

constexpr std::uint32_t Uncompressed = 0;
constexpr std::uint32_t RunLength8 = 1;
constexpr std::uint32_t RunLength4 = 2;
constexpr std::uint32_t BitFields = 3;

const std::string& CutShort = BmpCutShort;
const std::string& RunsLeaveGaps = BmpRunsLeaveGaps;

struct Header
{
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = Uncompressed;
    std::uint32_t coloursUsed = 0;
    std::array<std::uint32_t, 4> masks = {};
    std::int64_t dataOffset = 0;
};

class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Has(std::size_t offset, std::size_t count) const
    {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t Unsigned(std::size_t offset, int size) const
    {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8 | bytes_[offset + static_cast<std::size_t>(i)];
        }
        return value;
    }
    std::int64_t Signed32(std::size_t offset) const
    {
        return static_cast<std::int32_t>(Unsigned(offset, 4));
    }
    std::int64_t Signed16(std::size_t offset) const
    {
        return static_cast<std::int16_t>(Unsigned(offset, 2));
    }
    std::size_t Size() const { return bytes_.size(); }
    std::uint8_t At(std::size_t offset) const { return bytes_[offset]; }

private:
    std::span<const std::uint8_t> bytes_;
};

// Reads the headers as the image reader does; an empty string when they can be read.
std::string ReadHeader(const ByteReader& file, Header& header)
{
    if (!file.Has(0, 2) || file.At(0) != 'B' || file.At(1) != 'M') {
        return "it is not a Windows BMP picture";
    }
    if (!file.Has(FileHeaderSize, 4)) {
        return CutShort;
    }
    header.dataOffset = file.Unsigned(10, 4);
    header.size = file.Unsigned(FileHeaderSize, 4);
    const bool core = header.size == CoreHeaderSize;
    if (!core && header.size != InfoHeaderSize && header.size != V4HeaderSize &&
        header.size != V5HeaderSize) {
        return "its header is of a kind the game cannot read";
    }
    if (!file.Has(FileHeaderSize, header.size)) {
        return CutShort;
    }
    if (core) {
        header.width = file.Signed16(18);
        header.height = file.Signed16(20);
        header.planes = file.Unsigned(22, 2);
        header.bitsPerPixel = file.Unsigned(24, 2);
        return "";
    }
    header.width = file.Signed32(18);
    header.height = file.Signed32(22);
    header.planes = file.Unsigned(26, 2);
    header.bitsPerPixel = file.Unsigned(28, 2);
    header.compression = file.Unsigned(30, 4);
    header.coloursUsed = file.Unsigned(46, 4);
    // The masks follow the Windows header, or are its longer versions' next fields.
    if (header.compression == BitFields &&
        file.Has(FileHeaderSize + InfoHeaderSize, static_cast<std::size_t>(ColourMasksSize))) {
        const int masks = header.size == InfoHeaderSize ? 3 : 4;
        for (int i = 0; i < masks; ++i) {
            header.masks[static_cast<std::size_t>(i)] =
                file.Unsigned(FileHeaderSize + InfoHeaderSize + 4 * static_cast<std::size_t>(i), 4);
        }
    }
    return "";
}

bool KnownStorage(const Header& header)
{
    const std::uint32_t bits = header.bitsPerPixel;
    const bool knownDepth =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    switch (header.compression) {
    case Uncompressed:
        return knownDepth;
    case RunLength8:
        return bits == 8;
    case RunLength4:
        return bits == 4;
    case BitFields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

// Whether a colour mask is empty or one run of at most 8 bits. Qt's image reader multiplies the
// bits under a mask by 256 over the number of values they hold, so that a wider mask gives a
// colour that is always 0 and a mask with holes colours that are neither its bits nor a scale
// of them; a mask of all 32 bits it refuses.
bool PlainMask(std::uint32_t mask)
{
    if (mask == 0) {
        return true;
    }
    while ((mask & 1) == 0) {
        mask >>= 1;
    }
    return mask <= 0xFF && (mask & (mask + 1)) == 0;
}

std::string SizeText(std::int64_t width, std::int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// Follows the runs of a compressed picture as the image reader does and tells whether they
// set every pixel. The reader writes rows one after another from the bottom row up; its only
// guard stops a run at the end of the bottom row, so a run on a higher row may spill into the
// row below it, which an earlier run has set already.
std::string CheckRuns(const ByteReader& file, std::size_t start, std::int64_t width,
                      std::int64_t height, bool fourBits)
{
    // Bytes per row of the 8-bit picture that the reader fills, one byte per pixel.
    const std::int64_t stride = (width + 3) / 4 * 4;
    std::size_t at = start;
    auto next = [&](std::int64_t& value) {
        if (at >= file.Size()) {
            return false;
        }
        value = file.At(at++);
        return true;
    };
    auto skip = [&](std::int64_t count) {
        at += static_cast<std::size_t>(
            std::min<std::int64_t>(count, static_cast<std::int64_t>(file.Size() - at)));
    };
    std::int64_t x = 0;
    std::int64_t y = 0;
    // The room left before the end of the bottom row, which cuts a run short.
    auto clipped = [&](std::int64_t count) { return std::min(count, y * stride + width - x); };
    // The picture is whole when the runs stop at the end of the top row.
    auto whole = [&] { return y == height - 1 && x >= width ? "" : RunsLeaveGaps; };

    while (y < height) {
        std::int64_t count = 0;
        if (!next(count)) {
            return whole();
        }
        if (count > 0) {
            // A run of one value (two alternating values for four bits).
            count = clipped(count);
            std::int64_t value = 0;
            if (!next(value)) {
                return CutShort;
            }
            x += count;
            continue;
        }
        std::int64_t escape = 0;
        if (!next(escape) || escape == 1) {
            return whole();
        }
        if (escape == 0) {
            if (x < width) {
                return RunsLeaveGaps;
            }
            x = 0;
            ++y;
            continue;
        }
        if (escape == 2) {
            // A jump ahead skips pixels, which then keep whatever was in memory.
            return RunsLeaveGaps;
        }
        // That many pixel values stored one by one, padded to a whole number of 16-bit words.
        count = clipped(escape);
        const std::int64_t stored = fourBits ? (count + 1) / 2 : count;
        if (!file.Has(at, static_cast<std::size_t>(stored))) {
            return CutShort;
        }
        at += static_cast<std::size_t>(stored);
        const bool padded = fourBits ? (((count & 3) + 1) & 2) == 2 : (count & 1) == 1;
        skip(padded ? 1 : 0);
        x += count;
    }
    return "";
}

TBmpStorage StorageOf(const Header& header)
{
    switch (header.compression) {
    case RunLength8:
        return TBmpStorage::RunLength8;
    case RunLength4:
        return TBmpStorage::RunLength4;
    case BitFields:
        return TBmpStorage::BitFields;
    default:
        return TBmpStorage::Plain;
    }
}

// Checks the layout; an empty string when the picture may be decoded, with `layout` filled in.
std::string CheckLayout(std::span<const std::uint8_t> bytes, TBmpLayout& layout)
{
    const ByteReader file(bytes);
    Header header;
    if (std::string why = ReadHeader(file, header); !why.empty()) {
        return why;
    }
    if (header.planes != 1 || !KnownStorage(header)) {
        return "it is stored in a way the game cannot read (" +
               std::to_string(header.bitsPerPixel) + " bits a pixel, compression " +
               std::to_string(header.compression) + ")";
    }
    if (header.compression == BitFields &&
        !std::all_of(header.masks.begin(), header.masks.end(), PlainMask)) {
        return "its colour masks are of a kind the game cannot read (each must be up to 8 bits "
               "in a row)";
    }
    const std::int64_t width = header.width;
    const std::int64_t height = header.height < 0 ? -header.height : header.height;
    if (width <= 0 || height == 0) {
        return "it claims a size of " + SizeText(header.width, header.height) + " pixels";
    }
    if (width > LargestPictureSide || height > LargestPictureSide) {
        return "it claims " + SizeText(width, height) + " pixels, more than the " +
               SizeText(LargestPictureSide, LargestPictureSide) + " a picture may have";
    }

    // Where the reader stands once it has read the headers, the colour masks and the palette.
    std::int64_t position = static_cast<std::int64_t>(FileHeaderSize) + header.size;
    if (header.size == InfoHeaderSize && header.compression == BitFields) {
        position += ColourMasksSize;
    }
    layout.Width = static_cast<int>(width);
    layout.Height = static_cast<int>(height);
    layout.TopDown = header.height < 0;
    layout.BitsPerPixel = static_cast<int>(header.bitsPerPixel);
    layout.Storage = StorageOf(header);
    layout.Masks = header.masks;
    layout.PaletteStart = static_cast<std::size_t>(position);
    if (header.bitsPerPixel <= 8) {
        const std::int64_t colours =
            header.coloursUsed != 0 ? header.coloursUsed : std::int64_t{1} << header.bitsPerPixel;
        // The image reader fills a palette of that many colours, complaining on standard
        // error about each one that a picture of this depth has no room for.
        if (colours > std::int64_t{1} << header.bitsPerPixel) {
            return "its palette claims " + std::to_string(colours) + " colours, more than a " +
                   std::to_string(header.bitsPerPixel) + "-bit picture has";
        }
        layout.PaletteColours = static_cast<int>(colours);
        layout.PaletteEntryBytes = header.size == CoreHeaderSize ? 3 : 4;
        position += colours * layout.PaletteEntryBytes;
    }
    // The pixels start where the file header says, unless that is inside what was read.
    const std::int64_t pixelsStart = std::max(position, header.dataOffset);
    const std::int64_t fileSize = static_cast<std::int64_t>(bytes.size());
    layout.PixelsStart = static_cast<std::size_t>(pixelsStart);

    if (header.compression == RunLength8 || header.compression == RunLength4) {
        if (pixelsStart >= fileSize) {
            return CutShort;
        }
        return CheckRuns(file, static_cast<std::size_t>(pixelsStart), width, height,
                         header.compression == RunLength4);
    }
    const std::int64_t rowBytes = (width * header.bitsPerPixel + 31) / 32 * 4;
    if (fileSize - pixelsStart < rowBytes * height) {
        return CutShort;
    }
    return "";
}

} // namespace

TBmpLayoutReading ReadBmpLayout(std::span<const std::uint8_t> bytes)
{
    TBmpLayoutReading reading;
    reading.Failure = CheckLayout(bytes, reading.Layout);
    if (!reading.Failure.empty()) {
        reading.Layout = {};
    }
    return reading;
}
