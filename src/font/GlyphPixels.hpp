#pragma once

#include "FontTypes.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zarnik {

// The one reading and writing of a pixel of a glyph: pixel (x, y) is a nibble of byte
// y x WidthBytes + x / 2, the high nibble for an even x. The caller keeps x within
// 2 x WidthBytes and the byte within Pixels.

inline std::uint8_t GlyphPixel(const GlyphRecord& glyph, std::int32_t x, std::int32_t y) {
    const std::uint8_t byte =
        glyph.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.WidthBytes) +
                     static_cast<std::size_t>(x / 2)];
    return x % 2 == 0 ? static_cast<std::uint8_t>(byte >> 4)
                      : static_cast<std::uint8_t>(byte & 0x0Fu);
}

inline void SetGlyphPixel(GlyphRecord& glyph, std::int32_t x, std::int32_t y,
                          std::uint8_t intensity) {
    std::uint8_t& byte =
        glyph.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.WidthBytes) +
                     static_cast<std::size_t>(x / 2)];
    byte = x % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0Fu) | (intensity & 0x0Fu) << 4)
                      : static_cast<std::uint8_t>((byte & 0xF0u) | (intensity & 0x0Fu));
}

// The rows of the glyph that hold pixel bytes: the font's height, or fewer when Pixels is short.
inline std::int32_t GlyphDataRows(const GlyphRecord& glyph, std::int32_t height) {
    if (height <= 0 || glyph.WidthBytes <= 0) {
        return 0;
    }
    const std::size_t rows = glyph.Pixels.size() / static_cast<std::size_t>(glyph.WidthBytes);
    return static_cast<std::int32_t>(std::min(static_cast<std::size_t>(height), rows));
}

// The columns of the glyph's image that have a place in its rows: WidthPixels, or fewer when a
// damaged record claims more than 2 x WidthBytes.
inline std::int32_t GlyphDataColumns(const GlyphRecord& glyph) {
    if (glyph.WidthPixels <= 0 || glyph.WidthBytes <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(glyph.WidthPixels, std::int64_t{2} * glyph.WidthBytes));
}

} // namespace zarnik
