/*
 * Checks the options once for all formats, then passes the document to the writer of the chosen
 * one.
 */
#include "FontExport.hpp"

#include "BdfWriter.hpp"
#include "CSourceWriter.hpp"
#include "ExportGlyphs.hpp"
#include "GfxWriter.hpp"
#include "LvglWriter.hpp"
#include "PngWriter.hpp"

namespace zarnik::formats {

ExportResult ExportFont(const FontDocument& document, ExportFormat format,
                        const ExportOptions& options) {
    // CheckOptions sets this only when it refuses nothing, so the writers below receive an ascent
    // within 0 to Height.
    std::int32_t ascent = 0;
    if (std::optional<ExportRefusal> refusal = CheckOptions(document, options, ascent)) {
        ExportResult refused;
        refused.refusal = refusal;
        return refused;
    }
    switch (format) {
    case ExportFormat::Bdf:
        return WriteBdf(document, options, ascent, BdfDepth::Grey4);
    case ExportFormat::Bdf1:
        return WriteBdf(document, options, ascent, BdfDepth::Mono1);
    case ExportFormat::Png:
        return WritePng(document, options);
    case ExportFormat::C:
        return WriteCSource(document, options);
    case ExportFormat::Gfx:
        return WriteGfx(document, options, ascent);
    case ExportFormat::Lvgl:
        return WriteLvgl(document, options, ascent);
    }
    // Reached only by a value that is no enumerator; the result then has neither bytes nor a
    // refusal.
    return {};
}

} // namespace zarnik::formats
