#include "GlyphPainter.hpp"

#include "GlyphPixels.hpp"

#include <algorithm>

namespace zarnik {

void PaintGlyph(const GlyphRecord& glyph, std::int32_t height, PixelSink& sink) {
    // Only the rows and columns that can reach the sink are read; a damaged size in a file must
    // not cost time in proportion to itself.
    const std::int32_t rows = std::min(GlyphDataRows(glyph, height), sink.Height());
    const auto columns = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{2} * std::max(glyph.WidthBytes, 0), sink.Width()));
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            sink.SetPixel(x, y, GreyOfIntensity(GlyphPixel(glyph, x, y)));
        }
    }
}

} // namespace zarnik
