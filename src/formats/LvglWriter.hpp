#pragma once

#include "ExportOptions.hpp"
#include "FontDocument.hpp"

namespace zarnik::formats {

// A C file of an LVGL font (lv_font_t over lv_font_fmt_txt_dsc_t, versions 8 and 9): the glyphs
// of the map's characters at 4 bits a pixel, each box trimmed to its ink, bitmaps plain; the
// characters found through ranges where the codes run on and sparse lists elsewhere. LVGL's
// fields are 8 bits wide (the advance 12 bits in sixteenths): a glyph that does not fit is
// refused. The options are checked, ascent resolved from them (CheckOptions).
ExportResult WriteLvgl(const FontDocument& document, const ExportOptions& options,
                       std::int32_t ascent);

} // namespace zarnik::formats
