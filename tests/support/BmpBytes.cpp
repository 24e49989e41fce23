/*
 * Builds BMP files in memory from a set of fields. BmpRows packs the pixels and BmpPalette the
 * colour table; the caller puts both into BmpFields, and BmpBytes joins file header, picture
 * header, palette and pixels in that order. Fields are written as given, without checks, so files
 * that contradict themselves can be made too.
 */
#include "tests/support/BmpBytes.h"

#include "tests/support/ByteWriter.h"

namespace {

// Pixels per metre that paint programs write: 72 dots per inch.
constexpr std::uint32_t Resolution = 2835;

// The bytes of the picture header after its size: dimensions, depth, compression and, for the
// longer headers, the masks and a colour space.
std::string PictureHeader(const BmpFields& fields)
{
    ByteWriter header;
    header.U32(fields.headerSize);
    // The core header has 16-bit dimensions and ends after the depth: 4 + 4 * 2 = 12 bytes.
    if (fields.headerSize == BmpCoreHeader) {
        return header.U16(static_cast<std::uint16_t>(fields.width))
            .U16(static_cast<std::uint16_t>(fields.height))
            .U16(fields.planes)
            .U16(fields.bits)
            .Bytes();
    }
    // With the size field these make 40 bytes. A negative height keeps its bit pattern, so -4 is
    // written as 0xFFFFFFFC.
    header.U32(static_cast<std::uint32_t>(fields.width))
        .U32(static_cast<std::uint32_t>(fields.height))
        .U16(fields.planes)
        .U16(fields.bits)
        .U32(fields.compression)
        .U32(static_cast<std::uint32_t>(fields.pixels.size()))
        .U32(Resolution)
        .U32(Resolution)
        .U32(fields.coloursUsed)
        .U32(0);
    if (fields.headerSize >= BmpV4Header) {
        // The longer headers have a fixed place for four masks, so zeros fill it when none are
        // given.
        for (std::uint32_t mask : fields.masks.value_or(std::array<std::uint32_t, 4>{})) {
            header.U32(mask);
        }
        // The sRGB colour space, whose end points and gamma are not read.
        header.Text("BGRs").Text(std::string(36 + 12, '\0'));
        if (fields.headerSize == BmpV5Header) {
            header.U32(4).U32(0).U32(0).U32(0);
        }
    } else if (fields.masks) {
        // After a shorter header only three masks follow; the fourth is not written. They count in
        // header.size(), so the pixel offset moves with them.
        header.U32((*fields.masks)[0]).U32((*fields.masks)[1]).U32((*fields.masks)[2]);
    }
    return header.Bytes();
}

} // namespace

std::string BmpBytes(const BmpFields& fields)
{
    const std::string header = PictureHeader(fields);
    // The 14 bytes are the file header. With a 40-byte header and two palette entries of 4 bytes,
    // the pixels start at 14 + 40 + 8 = 62.
    const auto offset = static_cast<std::uint32_t>(14 + header.size() + fields.palette.size());
    ByteWriter file;
    file.Text("BM")
        .U32(static_cast<std::uint32_t>(offset + fields.pixels.size()))
        .U32(0)
        .U32(fields.dataOffset.value_or(offset));
    return file.Bytes() + header + fields.palette + fields.pixels;
}

std::string BmpPalette(const std::vector<std::uint32_t>& colours, int entryBytes)
{
    ByteWriter palette;
    for (std::uint32_t colour : colours) {
        // Blue goes first: 0x112233 becomes 33 22 11.
        palette.U8(colour).U8(colour >> 8).U8(colour >> 16);
        if (entryBytes == 4) {
            palette.U8(0);
        }
    }
    return palette.Bytes();
}

std::string BmpRows(int width, int height, int bits,
                    const std::function<std::uint32_t(int x, int y)>& valueAt)
{
    // Rounds each row up to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // * 4 = 12 bytes, of which 9 are used.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    std::string pixels;
    // The bottom row is stored first.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = valueAt(x, y);
            const int bit = x * bits;
            if (bits < 8) {
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. The value must fit in its bits, or it spills into its neighbours.
                const int shift = 8 - bits - bit % 8;
                row[static_cast<std::size_t>(bit / 8)] |= static_cast<char>(value << shift);
            } else {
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
