#pragma once

#include "FontDocument.hpp"
#include "GlyphCapture.hpp"

#include <cstdint>
#include <string>

namespace zarnik {

// The copy command's rule, the same for the editor and the command-line tool. A drawn test
// symbol replaces the glyph in a slot only
//   1. when a font is loaded (GlyphCount above 0),
//   2. when the symbol, measured now, is exactly as high as the font's Height,
//   3. when the slot holds a glyph;
// the checks run in this order and the first that fails is the outcome. The new glyph keeps the
// replaced one's SpaceLeft and SpaceRight. Nothing is worded here: each front end tells the
// outcome in its own texts (the editor shows the first two as messages and ignores an empty
// slot; the tool names the glyph and the sizes that would fit).
enum class GlyphCopyOutcome {
    Copied,
    NoFontLoaded,
    HeightDiffers,
    SlotEmpty,
    // The document refused the captured glyph; a capture that keeps to the rule never is.
    GlyphRefused,
};

struct GlyphCopy {
    GlyphCopyOutcome outcome = GlyphCopyOutcome::NoFontLoaded;
    // The symbol's height as measured; set from the height check on.
    std::int32_t measuredHeight = 0;
    // The new glyph, only when outcome is Copied.
    GlyphRecord glyph;
};

// Checks the rule and captures the symbol, changing nothing: for a command that keeps the old
// glyph to undo itself. index is the slot's glyph index (symbol number - 1).
GlyphCopy PrepareGlyphCopy(const FontDocument& document, int index, TestSymbolRaster& raster,
                           const std::string& text);

// PrepareGlyphCopy, then the new glyph put into the slot; the result holds no glyph.
GlyphCopy CopyIntoGlyph(FontDocument& document, int index, TestSymbolRaster& raster,
                        const std::string& text);

} // namespace zarnik
