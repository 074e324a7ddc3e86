#include "FontExport.hpp"

#include "BdfWriter.hpp"
#include "CSourceWriter.hpp"
#include "GfxWriter.hpp"
#include "LvglWriter.hpp"
#include "PngWriter.hpp"

namespace zarnik::formats {

ExportResult ExportFont(const FontDocument& document, ExportFormat format,
                        const ExportOptions& options) {
    switch (format) {
    case ExportFormat::Bdf:
        return WriteBdf(document, options, BdfDepth::Grey4);
    case ExportFormat::Bdf1:
        return WriteBdf(document, options, BdfDepth::Mono1);
    case ExportFormat::Png:
        return WritePng(document, options);
    case ExportFormat::C:
        return WriteCSource(document, options);
    case ExportFormat::Gfx:
        return WriteGfx(document, options);
    case ExportFormat::Lvgl:
        return WriteLvgl(document, options);
    }
    return {};
}

} // namespace zarnik::formats
