/*
 * Measures a rendered text and packs its red values into a glyph record, two pixels a byte, row
 * after row.
 */
#include "GlyphCapture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarnik {

void TestSymbolRaster::ReadReds(std::int32_t y, std::span<std::uint8_t> reds) {
    for (std::size_t x = 0; x < reds.size(); ++x) {
        reds[x] = static_cast<std::uint8_t>(PixelColor(static_cast<std::int32_t>(x), y) & 0xFFU);
    }
}

CapturedGlyph CaptureGlyph(TestSymbolRaster& raster, const std::string& text,
                           const GlyphRecord& replaced) {
    const std::int32_t width = raster.TextWidth(text);
    const std::int32_t height = raster.TextHeight(text);
    // Rounds up to whole bytes: a width of 7 gives 4 bytes, so eight columns are read.
    const auto widthBytes = static_cast<std::int32_t>(std::ceil(width * 0.5));

    CapturedGlyph captured;
    captured.height = height;
    GlyphRecord& glyph = captured.glyph;
    glyph.WidthPixels = raster.TextWidth(text);
    glyph.WidthBytes = widthBytes;
    glyph.SpaceLeft = replaced.SpaceLeft;
    glyph.SpaceRight = replaced.SpaceRight;
    // Negative measures count as empty here, as the casts below would turn them into huge sizes;
    // the record keeps them as measured.
    const std::int32_t rows = std::max(height, 0);
    const std::int32_t rowBytes = std::max(widthBytes, 0);
    glyph.Pixels.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(rowBytes));

    // The intensity is the top four bits of red: the even column's go high, the odd one's low.
    std::vector<std::uint8_t> reds(2 * static_cast<std::size_t>(rowBytes));
    // Runs on across rows without padding and gets exactly rows * rowBytes bytes.
    auto packed = glyph.Pixels.begin();
    for (std::int32_t y = 0; y < rows; ++y) {
        raster.ReadReds(y, reds);
        // Reds 0xAB and 0xCD pack to 0xA0 | 0x0C = 0xAC. The length of reds is even, so x + 1
        // stays inside.
        for (std::size_t x = 0; x < reds.size(); x += 2) {
            *packed++ = static_cast<std::uint8_t>((reds[x] & 0xF0U) | (reds[x + 1] >> 4));
        }
    }
    return captured;
}

} // namespace zarnik
