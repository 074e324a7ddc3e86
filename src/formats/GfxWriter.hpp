#pragma once

#include "ExportOptions.hpp"
#include "FontDocument.hpp"

namespace zarnik::formats {

// A header in the layout of the Adafruit GFX library's fonts, included after its gfxfont.h:
// NAMEBitmaps[] (one bit a pixel, ink from options.threshold, each glyph's box trimmed to its
// ink, rows unpadded, the first pixel in the high bit), NAMEGlyphs[] and the GFXfont NAME from
// the first to the last code (a code page map's bytes, else code points up to U+FFFF), the codes
// between them that no glyph has given empty glyphs. The library's fields are 8 bits wide:
// a glyph whose box, offsets or advance do not fit is refused. The options are checked, ascent
// resolved from them (CheckOptions).
ExportResult WriteGfx(const FontDocument& document, const ExportOptions& options,
                      std::int32_t ascent);

} // namespace zarnik::formats
