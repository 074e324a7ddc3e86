#pragma once

#include "FontDocument.hpp"

#include <QImage>

#include <cstdint>

namespace zarnik::cli {

// Neither is wider or higher, so that any painter can draw it.
inline constexpr int LargestSheetSide = 32767;
// A sheet holds at most this many pixels (128 MB at one byte a pixel), whatever the font: room
// for 223 glyphs of 200 x 200 at scale 3.
inline constexpr std::int64_t LargestSheetPixels = std::int64_t{128} << 20;

// An 8-bit indexed picture: the sixteen greys, the grid's, the labels' and the ground's colours.
struct GlyphSheet {
    enum class Problem { None, SideTooLong, TooManyPixels, OutOfMemory };
    // Null unless problem is None.
    QImage image;
    Problem problem = Problem::None;
    // The size the sheet has or would have had.
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The columns of a glyph that hold pixels: its WidthPixels, but no more than the 2 x WidthBytes
// that its rows have room for.
std::int64_t ShownWidth(const GlyphRecord& glyph);

// A picture of every glyph of the font laid out as the editor's symbol grid: 16 cells a row,
// glyph n in column (n - 1) mod 16 and row (n - 1) div 16, each cell its symbol number in a
// label strip above the glyph. Every glyph pixel is a square of scale x scale pixels in the
// preview's grey; the rest of a cell, beyond the glyph's width, shows the preview's blue ground.
// Cells are as large as the largest glyph shows (ShownWidth, and the Height when a glyph shows
// anything), so that a damaged width or height without pixel data costs nothing.
GlyphSheet PaintGlyphSheet(const FontDocument& document, int scale);

} // namespace zarnik::cli
