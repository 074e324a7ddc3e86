#include "GlyphCapture.hpp"

#include "GlyphPixels.hpp"

#include <algorithm>
#include <cmath>

namespace zarnik {

namespace {

std::uint8_t Intensity(std::uint32_t color) {
    return static_cast<std::uint8_t>((color & 0xFFU) >> 4);
}

} // namespace

CapturedGlyph CaptureGlyph(TestSymbolRaster& raster, const std::string& text,
                           const GlyphRecord& replaced) {
    const std::int32_t width = raster.TextWidth(text);
    const std::int32_t height = raster.TextHeight(text);
    const auto widthBytes = static_cast<std::int32_t>(std::ceil(width * 0.5));

    CapturedGlyph captured;
    captured.height = height;
    GlyphRecord& glyph = captured.glyph;
    glyph.WidthPixels = raster.TextWidth(text);
    glyph.WidthBytes = widthBytes;
    glyph.SpaceLeft = replaced.SpaceLeft;
    glyph.SpaceRight = replaced.SpaceRight;
    const std::int32_t rows = std::max(height, 0);
    const std::int32_t rowBytes = std::max(widthBytes, 0);
    glyph.Pixels.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(rowBytes));

    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < 2 * rowBytes; ++x) {
            SetGlyphPixel(glyph, x, y, Intensity(raster.PixelColor(x, y)));
        }
    }
    return captured;
}

} // namespace zarnik
