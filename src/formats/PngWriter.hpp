#pragma once

#include "ExportOptions.hpp"
#include "FontDocument.hpp"

namespace zarnik::formats {

// The glyphs in a grid of cells, 16 a row, as an 8-bit palette PNG: index n (0..15) the grey of
// intensity n, 16 the gutter, 17 the part of a cell beyond the glyph; a zarnik-font text chunk
// with the header, the map and every glyph's record, so that the font can be rebuilt from it.
ExportResult WritePng(const FontDocument& document, const ExportOptions& options);

} // namespace zarnik::formats
