/*
 * Alters bytes at places and in ways drawn from the one generator the mutator holds. Mutate
 * applies its edits one after another to the same string, so a later edit works on what an earlier
 * one left, even an empty string. Each draw moves the generator on, so adding or removing one
 * shifts the choices that follow.
 */
#include "tests/fuzz/Mutations.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t HeaderBytes = 64;

constexpr std::array<std::uint8_t, 6> EdgeBytes{0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF};
constexpr std::array<std::uint32_t, 16> EdgeFields{
    0,      1,      2,      3,      0x7F,       0xFF,       0x100,      0x7FFF,
    0x8000, 0xFFFF, 0x1000, 0x1001, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x4000};

} // namespace

// Gives an index below the size, or 0 for an empty string, where there is no byte to index.
std::size_t TMutator::Place(const std::string& bytes)
{
    if (bytes.empty()) {
        return 0;
    }
    const std::size_t span = Below(2) == 0 ? std::min(bytes.size(), HeaderBytes) : bytes.size();
    return static_cast<std::size_t>(Below(span));
}

void TMutator::Edit(std::string& bytes)
{
    const std::size_t at = Place(bytes);
    // An empty string can only be inserted into, as other cases index bytes[at].
    switch (Below(bytes.empty() ? 1 : 7)) {
    case 0: {
        const std::string inserted(static_cast<std::size_t>(1 + Below(16)),
                                   static_cast<char>(Below(256)));
        bytes.insert(std::min(at, bytes.size()), inserted);
        break;
    }
    case 1:
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << Below(8)));
        break;
    case 2:
        bytes[at] = static_cast<char>(EdgeBytes[Below(EdgeBytes.size())]);
        break;
    case 3: {
        const std::uint32_t value = EdgeFields[Below(EdgeFields.size())];
        const std::size_t width = Below(2) == 0 ? 2 : 4;
        // Lowest byte first and not past the end: 0x8000 in two bytes puts 00, then 80.
        for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        break;
    }
    case 4:
        // The place is below the size, so at least one byte goes.
        bytes.resize(at);
        break;
    case 5:
        bytes.erase(at, static_cast<std::size_t>(1 + Below(32)));
        break;
    default: {
        const std::string stretch = bytes.substr(at, static_cast<std::size_t>(1 + Below(32)));
        bytes.insert(Place(bytes), stretch);
        break;
    }
    }
}

std::string TMutator::Mutate(std::string bytes)
{
    const std::uint64_t edits = 1 + Below(3);
    for (std::uint64_t i = 0; i < edits; ++i) {
        Edit(bytes);
    }
    return bytes;
}
