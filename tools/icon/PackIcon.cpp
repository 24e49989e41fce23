// Packs the icon's PNG pictures (dist/icons/, drawn by the generator) into one Windows icon
// file, each picture kept whole as PNG, as Windows takes them since Vista:
//   pack-icon OUT.ico IN.png...
// It runs on the machine that builds, whatever the program is built for, so it needs nothing
// but the standard library.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t IconDirBytes = 6;
constexpr std::size_t IconEntryBytes = 16;

std::uint32_t BigEndian32(const Bytes& bytes, std::size_t at)
{
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

void Put16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xffu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xffu));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xffffu);
    Put16(out, value >> 16);
}

struct Picture
{
    Bytes bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A PNG file's bytes and its size from its header chunk, or why it is none.
bool ReadPicture(const std::string& path, Picture& picture, std::string& failure)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failure = "cannot open " + path;
        return false;
    }
    picture.bytes.assign(std::istreambuf_iterator<char>(in), {});
    const Bytes& bytes = picture.bytes;
    if (bytes.size() < 24 ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") {
        failure = path + " is no PNG file";
        return false;
    }
    picture.width = BigEndian32(bytes, 16);
    picture.height = BigEndian32(bytes, 20);
    if (picture.width == 0 || picture.width > 256 || picture.height == 0 || picture.height > 256) {
        failure = path + " is no icon's size (1 to 256 pixels a side)";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: pack-icon OUT.ico IN.png...\n", stderr);
        return 2;
    }
    std::vector<Picture> pictures(static_cast<std::size_t>(argc - 2));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::string failure;
        if (!ReadPicture(argv[i + 2], pictures[i], failure)) {
            std::fprintf(stderr, "pack-icon: %s\n", failure.c_str());
            return 1;
        }
    }
    Bytes out;
    Put16(out, 0);
    Put16(out, 1); // an icon, not a cursor
    Put16(out, static_cast<unsigned>(pictures.size()));
    auto offset = static_cast<std::uint32_t>(IconDirBytes + IconEntryBytes * pictures.size());
    for (const Picture& picture : pictures) {
        // A side of 256 is written as 0.
        out.push_back(static_cast<std::uint8_t>(picture.width & 0xffu));
        out.push_back(static_cast<std::uint8_t>(picture.height & 0xffu));
        out.push_back(0); // no palette
        out.push_back(0);
        Put16(out, 1);  // planes
        Put16(out, 32); // bits a pixel
        Put32(out, static_cast<std::uint32_t>(picture.bytes.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(picture.bytes.size());
    }
    for (const Picture& picture : pictures) {
        out.insert(out.end(), picture.bytes.begin(), picture.bytes.end());
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::fprintf(stderr, "pack-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
