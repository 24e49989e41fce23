#pragma once

#include "platform/drawing/TextCache.h"

#include <stdexcept>
#include <string>
#include <vector>

// The program's font as tools/ baked it from DejaVu Sans: for each pixel size a canvas writes
// in, the glyphs of every character it can write, as painted without smoothing, so that a text
// comes out pixel for pixel as the font itself paints it.
//
// The file (data\font.bin), every number little-endian, signed ones in two's complement:
//   8 bytes  "ZFONT1\n\0"
//   u16      how many sizes follow
//   per size:
//     u16    pixel size, u16 ascent (the baseline's row), u16 line height,
//     u16    how many glyphs, u16 how many kerned pairs
//     per glyph:
//       u8   how many characters it writes (1, or 2 and 3 for a ligature), then each as a u32
//            code point
//       u8   the script of its characters (Qt's number for it), 0 for characters of every
//            script (spaces, digits, punctuation), which join the script before them
//       i32  its advance in 1/64 pixel
//       i16  left, i16 top: its mask's top-left corner from the pen on the baseline
//       u16  the mask's width, u16 its rows, then the rows, each in (width + 7) / 8 bytes, the
//            leftmost pixel in the top bit
//     per kerned pair:
//       u16  first glyph, u16 second glyph (their places in this size's glyphs),
//       i32  how far the second stands from the end of the first's advance, in 1/64 pixel, when
//            the two stand in a run of one script: the font shapes each such run on its own

// Raised when the font file is missing, unreadable or not such a file; what() names the file.
class EFontLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class BakedFont
{
public:
    // Reads the font from its file; throws EFontLoadError.
    static BakedFont Load(const std::string& nativePath);

    // The UTF-8 text at a pixel size as the font paints it, with the pen at the box's left edge
    // and the baseline at the ascent: the box is the text's advance, rounded, by the line
    // height. A size not baked is written at the nearest one that is; a character not baked
    // (and a byte that begins no UTF-8 character) as the replacement character.
    TextMask Render(const std::string& text, int pixelSize) const;

    BakedFont(BakedFont&&) noexcept;
    BakedFont& operator=(BakedFont&&) noexcept;
    ~BakedFont();

    // One pixel size's metrics, glyphs and kerned pairs.
    struct Size;

private:
    explicit BakedFont(std::vector<Size> sizes);
    const Size& Nearest(int pixelSize) const;

    std::vector<Size> sizes_;
};
