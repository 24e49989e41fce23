#pragma once

#include <QByteArray>

// The glyphs of DejaVu Sans as a canvas writes them (no smoothing), at every pixel size the
// game's canvases write in, in the layout platform/drawing/BakedFont.h reads: data/font.bin.
// The fonts must be loaded (Art::LoadFonts) and the output is the same on every run.
QByteArray BakedFontFile();
