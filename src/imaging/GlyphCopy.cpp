/*
 * Checks a drawn symbol against the font, captures it as a glyph and, in CopyIntoGlyph, stores it.
 * CopyIntoGlyph leaves the checks to PrepareGlyphCopy and touches the document only after Copied,
 * so a failed check leaves the font as it was.
 */
#include "GlyphCopy.hpp"

namespace zarnik {

GlyphCopy PrepareGlyphCopy(const FontDocument& document, int index, TestSymbolRaster& raster,
                           const std::string& text) {
    GlyphCopy copy;
    if (document.GlyphCount() <= 0) {
        copy.outcome = GlyphCopyOutcome::NoFontLoaded;
        return copy;
    }
    copy.measuredHeight = raster.TextHeight(text);
    if (copy.measuredHeight != document.Header().Height) {
        copy.outcome = GlyphCopyOutcome::HeightDiffers;
        return copy;
    }
    if (index < 0 || index >= document.GlyphCount()) {
        copy.outcome = GlyphCopyOutcome::SlotEmpty;
        return copy;
    }
    CapturedGlyph captured = CaptureGlyph(raster, text, document.Glyph(index));
    // The capture reports a height of its own, so that one has to equal the font's Height too
    // before the glyph is handed over.
    if (captured.height != document.Header().Height) {
        copy.outcome = GlyphCopyOutcome::GlyphRefused;
        return copy;
    }
    copy.outcome = GlyphCopyOutcome::Copied;
    copy.glyph = std::move(captured.glyph);
    return copy;
}

GlyphCopy CopyIntoGlyph(FontDocument& document, int index, TestSymbolRaster& raster,
                        const std::string& text) {
    GlyphCopy copy = PrepareGlyphCopy(document, index, raster, text);
    if (copy.outcome == GlyphCopyOutcome::Copied &&
        !document.ReplaceGlyph(index, std::move(copy.glyph), copy.measuredHeight)) {
        copy.outcome = GlyphCopyOutcome::GlyphRefused;
    }
    // A glyph moved from has no specified content, so it is emptied on every path.
    copy.glyph = {};
    return copy;
}

} // namespace zarnik
