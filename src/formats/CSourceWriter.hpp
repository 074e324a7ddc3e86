#pragma once

#include "ExportOptions.hpp"
#include "FontDocument.hpp"

namespace zarnik::formats {

// The font's .fnt file as C source: const uint8_t NAME[] holding its bytes, so that sizeof NAME
// is the file's size, and const uint32_t NAME_offsets[] the offset of each glyph's record.
ExportResult WriteCSource(const FontDocument& document, const ExportOptions& options);

} // namespace zarnik::formats
