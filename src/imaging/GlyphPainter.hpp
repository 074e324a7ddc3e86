#pragma once

#include "FontTypes.hpp"
#include "PixelSink.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zarnik {

// The grey that shows a 4-bit intensity: 8 for the ground (0) up to 248 for full ink (15), so
// neither pure black nor pure white ever appears.
constexpr std::uint8_t GreyOfIntensity(unsigned intensity) {
    return static_cast<std::uint8_t>(((intensity & 0x0Fu) << 4) + 8);
}

// The luminance of a colour, 0 to 255.
inline double LuminanceOf(double red, double green, double blue) {
    return 0.299 * red + 0.587 * green + 0.114 * blue;
}

// The intensity of a luminance, the nearest grey of GreyOfIntensity: a picture of the preview's
// greys, edited elsewhere or not, reads back exactly.
inline std::uint8_t IntensityOfLuminance(double luminance) {
    return static_cast<std::uint8_t>(
        std::clamp(std::round((luminance - 8) / 16), 0.0, double{MaxIntensity}));
}

// Paints a glyph of a font of the given height from the sink's top-left corner: row y, byte j
// gives pixel 2j its high nibble and pixel 2j + 1 its low nibble. Pixels beyond the sink are
// dropped, so an odd width never shows the last low nibble of a row.
void PaintGlyph(const GlyphRecord& glyph, std::int32_t height, PixelSink& sink);

} // namespace zarnik
