#pragma once

#include "FontTypes.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace zarnik {

// The rendered test symbol as the capture sees it: its measured box and the colour of each pixel,
// counted from the box's top-left corner.
class TestSymbolRaster {
public:
    virtual ~TestSymbolRaster() = default;

    // The advance width of the whole text.
    virtual std::int32_t TextWidth(const std::string& text) = 0;
    // The font's line height, ascent plus descent, whatever the characters.
    virtual std::int32_t TextHeight(const std::string& text) = 0;
    // 0x00BBGGRR: red in the low byte.
    virtual std::uint32_t PixelColor(std::int32_t x, std::int32_t y) = 0;
    // The red bytes of columns 0 to reds.size() - 1 of row y. By default each through PixelColor,
    // in the order the capture reads them; a raster that holds its rows copies them at once.
    virtual void ReadReds(std::int32_t y, std::span<std::uint8_t> reds);
};

struct CapturedGlyph {
    GlyphRecord glyph;
    std::int32_t height = 0;
};

// Turns the rendered text into a glyph of 4-bit intensities taken from the top four bits of red.
// The new glyph keeps the replaced glyph's spacing. With an odd width the low nibble of each
// row's last byte comes from the column just right of the text.
CapturedGlyph CaptureGlyph(TestSymbolRaster& raster, const std::string& text,
                           const GlyphRecord& replaced);

} // namespace zarnik
