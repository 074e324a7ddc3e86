#pragma once

#include "ExportOptions.hpp"
#include "FontDocument.hpp"

namespace zarnik::formats {

enum class BdfDepth { Grey4, Mono1 };

// BDF (2.3; 2.1 for Mono1), every glyph in glyph order, a slot without a code unencoded (ENCODING
// -1). Grey4 writes the sixteen intensities, one nibble a pixel, with ZARNIK_HEADER and ZARNIK_MAP,
// so that reading the file back gives the font; the nibbles beyond WidthPixels are written
// blank. Mono1 writes ink where the intensity is at least options.threshold. The options are
// checked, ascent resolved from them (CheckOptions).
ExportResult WriteBdf(const FontDocument& document, const ExportOptions& options,
                      std::int32_t ascent, BdfDepth depth);

} // namespace zarnik::formats
