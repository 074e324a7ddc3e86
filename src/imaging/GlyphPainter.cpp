#include "GlyphPainter.hpp"

#include <algorithm>
#include <cstddef>

namespace zarnik {

void PaintGlyph(const GlyphRecord& glyph, std::int32_t height, PixelSink& sink) {
    const std::int64_t bytesPerRow = glyph.WidthBytes;
    if (height <= 0 || bytesPerRow <= 0) {
        return;
    }
    // Only the rows and bytes that can reach the sink are read; a damaged size in a file must
    // not cost time in proportion to itself.
    const std::int64_t dataRows = static_cast<std::int64_t>(glyph.Pixels.size()) / bytesPerRow;
    const std::int64_t rows = std::min<std::int64_t>({height, sink.Height(), dataRows});
    const std::int64_t bytes =
        std::min<std::int64_t>(bytesPerRow, (std::int64_t{sink.Width()} + 1) / 2);
    const int width = sink.Width();
    for (std::int64_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = glyph.Pixels.data() + static_cast<std::size_t>(y * bytesPerRow);
        for (std::int64_t j = 0; j < bytes; ++j) {
            const int x = static_cast<int>(2 * j);
            const int line = static_cast<int>(y);
            sink.SetPixel(x, line, GreyOfIntensity(row[j] >> 4));
            if (x + 1 < width) {
                sink.SetPixel(x + 1, line, GreyOfIntensity(row[j] & 0x0Fu));
            }
        }
    }
}

} // namespace zarnik
