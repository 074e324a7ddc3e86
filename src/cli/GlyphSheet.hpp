#pragma once

#include "FontDocument.hpp"

#include <QImage>

namespace zarnik::cli {

// Neither is wider or higher, so that any painter can draw it.
inline constexpr int LargestSheetSide = 32767;

// A picture of every glyph of the font laid out as the editor's symbol grid: 16 cells a row,
// glyph n in column (n - 1) mod 16 and row (n - 1) div 16, each cell its symbol number in a
// label strip above the glyph. Every glyph pixel is a square of scale x scale pixels in the
// preview's grey; the rest of a cell, beyond the glyph's width, shows the preview's blue ground.
// Cells are as large as the largest glyph. A null image when the sheet would be too large.
QImage PaintGlyphSheet(const FontDocument& document, int scale);

} // namespace zarnik::cli
