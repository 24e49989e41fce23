/*
 * Runs the layout checks, the budget test and the pixel decoder in turn, the first refusal ending
 * the work with its reason.
 */
#include "platform/pictures/PictureDecoding.h"

#include "platform/pictures/BmpPixels.h"

namespace {

constexpr std::int64_t Megabyte = std::int64_t{1024} * 1024;

std::string Megabytes(std::int64_t bytes)
{
    // Rounds up, so one byte over a 32 MB budget reads as 33 MB, not as 32.
    return std::to_string((bytes + Megabyte - 1) / Megabyte) + " MB";
}

} // namespace

TPictureDecoding DecodePicture(std::span<const std::uint8_t> bytes, std::int64_t takenAlready)
{
    const TBmpLayoutReading reading = ReadBmpLayout(bytes);
    if (!reading.Failure.empty()) {
        return {{}, reading.Failure};
    }
    const TBmpLayout& layout = reading.Layout;
    const std::int64_t decodedBytes = std::int64_t{layout.Width} * layout.Height * 4;
    // A total equal to the budget still passes.
    if (takenAlready + decodedBytes > PictureBudget) {
        return {{},
                "with it the game's pictures would take " + Megabytes(takenAlready + decodedBytes) +
                    ", more than the " + Megabytes(PictureBudget) + " they may take together"};
    }
    TPictureDecoding decoded;
    // A failed decode leaves the picture untouched, so it stays 0 x 0.
    decoded.Failure = DecodeBmpPixels(bytes, layout, decoded.Picture);
    return decoded;
}
