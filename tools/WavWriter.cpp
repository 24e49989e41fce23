/*
 * Builds the whole file in memory, a header whose sizes come from the sample count and then the
 * samples, and writes it in one go.
 */
#include "tools/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Low byte first: 0x1234 with a count of 2 appends 0x34, then 0x12.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

void WriteWav(const Synth::Signal& signal, const std::string& file)
{
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bitsPerSample = 16;
    constexpr std::uint32_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * blockAlign);

    std::string bytes = "RIFF";
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk
    // header, then the samples.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, Synth::kSampleRate, 4);
    PutLittleEndian(bytes, Synth::kSampleRate * blockAlign, 4);
    PutLittleEndian(bytes, blockAlign, 2);
    PutLittleEndian(bytes, bitsPerSample, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (double sample : signal) {
        // Clamping first keeps the result within 16 bits: 1.5 gives 32767, -1.0 gives -32767.
        const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
        PutLittleEndian(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }

    const std::filesystem::path path(file);
    std::error_code ignored;
    // Errors are ignored here because a directory still missing makes the open fail, and the check
    // below throws.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file);
    }
}
