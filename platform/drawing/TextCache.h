#pragma once

#include <memory>
#include <string>
#include <vector>

// Text as the canvas writes it, rendered once in the program's font (BakedFont.h, read from
// data\font.bin) and kept as runs of set pixels, so that the same short text written again
// (score popups, the HUD) is only stamped.

// A horizontal run of glyph pixels, in pixels from the top-left corner of the text's box.
struct TextRun
{
    int row;
    int first;
    int length;
};

struct TextMask
{
    // The box the text covers: its advance width and the font's line height.
    int width = 0;
    int height = 0;
    std::vector<TextRun> runs;
};

// The font's pixel height for a size in points on a 96 dots-per-inch screen (20 points: 27).
int FontPixelSize(int points);

// The UTF-8 text rendered without smoothing in the program's font at a pixel height.
std::shared_ptr<const TextMask> RenderedText(const std::string& text, int pixelSize);
