#include "platform/pictures/BmpPixels.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr std::uint32_t Opaque = 0xFF000000;

// The bytes of one stored row of uncompressed pixels, padded to a whole number of 32-bit words.
std::size_t RowBytes(const TBmpLayout& layout)
{
    return (static_cast<std::size_t>(layout.Width) * static_cast<std::size_t>(layout.BitsPerPixel) +
            31) /
           32 * 4;
}

// Whether `bytes` hold `count` bytes from `start` on.
bool Holds(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t count)
{
    return start <= bytes.size() && count <= bytes.size() - start;
}

// The picture's row that the stored row `stored` (0 the first in the file) holds: the file
// stores the bottom row first unless it says it stores them from the top.
std::size_t PictureRow(const TBmpLayout& layout, std::size_t stored)
{
    return layout.TopDown ? stored : static_cast<std::size_t>(layout.Height) - 1 - stored;
}

// Reads bytes one at a time from a place on; past the end there are none.
class TByteCursor
{
public:
    TByteCursor(std::span<const std::uint8_t> bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    bool Next(std::uint8_t& value)
    {
        if (at_ >= bytes_.size()) {
            return false;
        }
        value = bytes_[at_++];
        return true;
    }
    void Skip()
    {
        std::uint8_t unused = 0;
        Next(unused);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
};

// The palette indices of uncompressed rows of 1, 4 or 8 bits, the top row first; the leftmost
// pixel of a byte is in its high bits.
std::string PlainIndices(std::span<const std::uint8_t> bytes, const TBmpLayout& layout,
                         std::vector<std::uint8_t>& indices)
{
    const std::size_t width = static_cast<std::size_t>(layout.Width);
    const std::size_t height = static_cast<std::size_t>(layout.Height);
    const std::size_t rowBytes = RowBytes(layout);
    if (!Holds(bytes, layout.PixelsStart, rowBytes * height)) {
        return BmpCutShort;
    }
    const auto bits = static_cast<std::size_t>(layout.BitsPerPixel);
    const std::size_t perByte = 8 / bits;
    const auto lowBits = static_cast<unsigned>((1U << bits) - 1);
    for (std::size_t stored = 0; stored < height; ++stored) {
        const std::uint8_t* row = bytes.data() + layout.PixelsStart + stored * rowBytes;
        std::uint8_t* into = indices.data() + PictureRow(layout, stored) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t shift = 8 - bits - x % perByte * bits;
            into[x] = static_cast<std::uint8_t>(row[x / perByte] >> shift & lowBits);
        }
    }
    return "";
}

// The palette indices of runs of 8 or 4 bits, the top row first. The runs are followed as Qt's
// image reader follows them, into its 8-bit picture whose rows are padded to four bytes: it
// writes the stored rows one after another from the bottom row up, and stops a run only at the
// end of the bottom row, so that a run on a higher row may spill into the row below it. The
// layout checks accept such runs only where every pixel ends up set.
std::string RunLengthIndices(std::span<const std::uint8_t> bytes, const TBmpLayout& layout,
                             std::vector<std::uint8_t>& indices)
{
    const bool fourBits = layout.Storage == TBmpStorage::RunLength4;
    const std::size_t width = static_cast<std::size_t>(layout.Width);
    const std::size_t height = static_cast<std::size_t>(layout.Height);
    const std::size_t stride = (width + 3) / 4 * 4;
    // The reader's picture in memory, its top row first; the file's first row is its last.
    std::vector<std::uint8_t> memory(stride * height, 0);
    const std::size_t end = (height - 1) * stride + width;
    auto rowStart = [&](std::size_t stored) { return (height - 1 - stored) * stride; };
    // The value of the n-th pixel of a run from a byte of the file: four-bit runs hold two.
    auto pixelOf = [&](std::uint8_t value, std::size_t n) {
        if (!fourBits) {
            return value;
        }
        return static_cast<std::uint8_t>(n % 2 == 0 ? value >> 4 : value & 0x0F);
    };

    TByteCursor file(bytes, layout.PixelsStart);
    std::size_t at = rowStart(0);
    std::size_t stored = 0;
    while (stored < height) {
        std::uint8_t count = 0;
        if (!file.Next(count)) {
            break;
        }
        if (count > 0) {
            // A run of one value (two alternating values for four bits).
            std::uint8_t value = 0;
            if (!file.Next(value)) {
                return BmpCutShort;
            }
            const std::size_t length = std::min<std::size_t>(count, end - at);
            for (std::size_t n = 0; n < length; ++n) {
                memory[at + n] = pixelOf(value, n);
            }
            at += length;
            continue;
        }
        std::uint8_t escape = 0;
        if (!file.Next(escape) || escape == 1) {
            break;
        }
        if (escape == 0) {
            ++stored;
            if (stored < height) {
                at = rowStart(stored);
            }
            continue;
        }
        if (escape == 2) {
            return BmpRunsLeaveGaps;
        }
        // That many values stored one by one, padded to a whole number of 16-bit words.
        const std::size_t length = std::min<std::size_t>(escape, end - at);
        std::uint8_t value = 0;
        for (std::size_t n = 0; n < length; ++n) {
            if ((!fourBits || n % 2 == 0) && !file.Next(value)) {
                return BmpCutShort;
            }
            memory[at + n] = pixelOf(value, n);
        }
        if (fourBits ? (((length & 3) + 1) & 2) == 2 : (length & 1) == 1) {
            file.Skip();
        }
        at += length;
    }
    // A picture stored from the top down is turned upside down once its runs are read.
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t shown = layout.TopDown ? height - 1 - row : row;
        std::copy_n(memory.begin() + static_cast<std::ptrdiff_t>(row * stride), width,
                    indices.begin() + static_cast<std::ptrdiff_t>(shown * width));
    }
    return "";
}

// The pixels of a picture of palette indices.
std::string IndexedPixels(std::span<const std::uint8_t> bytes, const TBmpLayout& layout,
                          TPicturePixels& picture)
{
    const auto colours = static_cast<std::size_t>(layout.PaletteColours);
    const auto entryBytes = static_cast<std::size_t>(layout.PaletteEntryBytes);
    if (!Holds(bytes, layout.PaletteStart, colours * entryBytes)) {
        return BmpCutShort;
    }
    std::vector<std::uint32_t> palette(colours);
    for (std::size_t i = 0; i < colours; ++i) {
        const std::uint8_t* entry = bytes.data() + layout.PaletteStart + i * entryBytes;
        palette[i] = Opaque | std::uint32_t{entry[2]} << 16 | std::uint32_t{entry[1]} << 8 |
                     std::uint32_t{entry[0]};
    }

    std::vector<std::uint8_t> indices(picture.Pixels.size());
    const bool runs =
        layout.Storage == TBmpStorage::RunLength8 || layout.Storage == TBmpStorage::RunLength4;
    if (std::string why =
            runs ? RunLengthIndices(bytes, layout, indices) : PlainIndices(bytes, layout, indices);
        !why.empty()) {
        return why;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Such a pixel's colour the file does not say: Qt's image reader shows it black, or
        // white in a 1-bit picture.
        if (indices[i] >= colours) {
            return "its pixels use colour " + std::to_string(indices[i]) +
                   ", but its palette has " + std::to_string(colours);
        }
        picture.Pixels[i] = palette[indices[i]];
    }
    return "";
}

// One colour of a pixel of 16 or 32 bits, taken from under its mask as Qt's image reader takes
// it: the bits under the mask times 256 over the number of values they hold, cut to 8 bits.
// The layout checks accept only masks of up to 8 bits in a row, which this widens to 8 bits
// with zeros below.
class TChannel
{
public:
    explicit TChannel(std::uint32_t mask) : mask_(mask)
    {
        std::uint64_t low = mask;
        while (low != 0 && (low & 1) == 0) {
            low >>= 1;
            ++shift_;
        }
        scale_ = static_cast<std::uint32_t>(256 / (low + 1));
    }

    std::uint32_t Of(std::uint32_t value) const
    {
        return ((value & mask_) >> shift_) * scale_ & 0xFF;
    }

private:
    std::uint32_t mask_;
    int shift_ = 0;
    std::uint32_t scale_ = 0;
};

// The pixels of a picture of colours, 16, 24 or 32 bits each, stored low byte first.
std::string ColourPixels(std::span<const std::uint8_t> bytes, const TBmpLayout& layout,
                         TPicturePixels& picture)
{
    const std::size_t width = static_cast<std::size_t>(layout.Width);
    const std::size_t height = static_cast<std::size_t>(layout.Height);
    const std::size_t rowBytes = RowBytes(layout);
    if (!Holds(bytes, layout.PixelsStart, rowBytes * height)) {
        return BmpCutShort;
    }
    // Without masks, 16 bits hold five of each colour under an unused top bit, and 24 or 32
    // bits a byte of each; any alpha is dropped, as the game's pictures are opaque.
    std::array<std::uint32_t, 3> masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    if (layout.Storage == TBmpStorage::BitFields) {
        masks = {layout.Masks[0], layout.Masks[1], layout.Masks[2]};
    } else if (layout.BitsPerPixel == 16) {
        masks = {0x7C00, 0x03E0, 0x001F};
    }
    const TChannel red(masks[0]);
    const TChannel green(masks[1]);
    const TChannel blue(masks[2]);
    const auto pixelBytes = static_cast<std::size_t>(layout.BitsPerPixel / 8);
    for (std::size_t stored = 0; stored < height; ++stored) {
        const std::uint8_t* row = bytes.data() + layout.PixelsStart + stored * rowBytes;
        std::uint32_t* into = picture.Pixels.data() + PictureRow(layout, stored) * width;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t value = 0;
            for (std::size_t byte = pixelBytes; byte-- > 0;) {
                value = value << 8 | row[x * pixelBytes + byte];
            }
            into[x] = Opaque | red.Of(value) << 16 | green.Of(value) << 8 | blue.Of(value);
        }
    }
    return "";
}

} // namespace

std::string DecodeBmpPixels(std::span<const std::uint8_t> bytes, const TBmpLayout& layout,
                            TPicturePixels& picture)
{
    const int bits = layout.BitsPerPixel;
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (!indexed && bits != 16 && bits != 24 && bits != 32) {
        return "it is stored in a way the game cannot read (" + std::to_string(bits) +
               " bits a pixel)";
    }
    if (layout.Width <= 0 || layout.Height <= 0 || layout.Width > LargestPictureSide ||
        layout.Height > LargestPictureSide) {
        return "it claims a size of " + std::to_string(layout.Width) + " x " +
               std::to_string(layout.Height) + " pixels";
    }
    TPicturePixels decoded;
    decoded.Width = layout.Width;
    decoded.Height = layout.Height;
    decoded.Pixels.resize(static_cast<std::size_t>(layout.Width) *
                          static_cast<std::size_t>(layout.Height));
    std::string why =
        indexed ? IndexedPixels(bytes, layout, decoded) : ColourPixels(bytes, layout, decoded);
    if (why.empty()) {
        picture = std::move(decoded);
    }
    return why;
}
