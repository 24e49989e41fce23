/*
 * Builds WAVE files in memory from the inside out: chunk bodies first, then the RIFF header around
 * them, as each size must be known before it is written. SquareTone supplies fields that a test
 * can still change before passing them to WavBytes.
 */
#include "tests/support/WavBytes.h"

#include "tests/support/ByteWriter.h"

std::string RiffChunk(const std::string& id, const std::string& body)
{
    ByteWriter chunk;
    chunk.Text(id).U32(static_cast<std::uint32_t>(body.size())).Text(body);
    // The padding byte is not counted in the size: a body of 3 bytes says 3 but takes 4.
    if (body.size() % 2 == 1) {
        chunk.U8(0);
    }
    return chunk.Bytes();
}

std::string WavBytes(const WavFields& fields)
{
    // Two channels of 16 bits give 4 bytes a frame.
    const std::uint16_t align =
        fields.blockAlign.value_or(static_cast<std::uint16_t>(fields.channels * fields.bits / 8));
    std::string body = "WAVE";
    if (fields.formatChunk) {
        ByteWriter format;
        format.U16(fields.tag)
            .U16(fields.channels)
            .U32(fields.rate)
            .U32(fields.rate * align)
            .U16(align)
            .U16(fields.bits);
        // Without an extension the format body is 16 bytes, with no cbSize field.
        if (!fields.extension.empty()) {
            format.U16(static_cast<std::uint32_t>(fields.extension.size())).Text(fields.extension);
        }
        body += RiffChunk("fmt ", format.Bytes());
    }
    body += fields.chunksBefore;
    std::string data = RiffChunk("data", fields.samples);
    if (fields.dataSize) {
        // Bytes 4 to 7 hold the size, after the id; the samples themselves stay as given.
        data.replace(4, 4, ByteWriter().U32(*fields.dataSize).Bytes());
    }
    body += data;
    ByteWriter file;
    file.Text("RIFF")
        .U32(fields.riffSize.value_or(static_cast<std::uint32_t>(body.size())))
        .Text(body);
    return file.Bytes();
}

WavFields SquareTone(int milliseconds, int amplitude, std::uint32_t rate)
{
    // Multiplied in 64 bits to avoid overflow: 100 ms at 22050 gives 2205 frames.
    const auto frames = static_cast<std::uint32_t>(std::uint64_t{rate} * milliseconds / 1000);
    ByteWriter samples;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        // A period of 50 frames: 441 Hz at 22 050 frames a second.
        const int level = (frame / 25) % 2 == 0 ? amplitude : -amplitude;
        // Negative levels become two's complement: -12000 is stored as 0xD120, low byte first.
        samples.U16(static_cast<std::uint16_t>(level));
    }
    WavFields fields;
    fields.rate = rate;
    fields.samples = samples.Bytes();
    return fields;
}

std::string SquareWave(int milliseconds, int amplitude, std::uint32_t rate)
{
    return WavBytes(SquareTone(milliseconds, amplitude, rate));
}
