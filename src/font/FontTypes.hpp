#pragma once

#include "PixelBytes.hpp"

#include <cstddef>
#include <cstdint>

namespace zarnik {

// The browser's grid, which the sheets of render and of the PNG export copy: 16 cells a row.
inline constexpr int GridColumns = 16;
inline constexpr int GridRows = 14;

// A font holds at most this many glyphs, one fewer than the cells of the browser.
inline constexpr int GlyphTableSlots = GridColumns * GridRows - 1;

// The intensities of a pixel: 0 the ground to 15 full ink.
inline constexpr int MaxIntensity = 15;

inline constexpr std::size_t HeaderSize = 20;
inline constexpr std::size_t GlyphRecordSize = 16;

// The bytes a row of a glyph of that width takes, two pixels a byte.
constexpr std::int32_t WidthBytesOf(std::int32_t widthPixels) {
    return (widthPixels + 1) / 2;
}

// The five little-endian int32 values at the start of a file, in file order.
struct FontHeader {
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::int32_t A = 0;
    std::int32_t B = 0;
    std::int32_t C = 0;

    friend bool operator==(const FontHeader&, const FontHeader&) = default;
};

// One glyph: its 16-byte record followed in the file by WidthBytes x Height pixel bytes,
// two 4-bit pixels a byte, the left pixel in the high nibble.
struct GlyphRecord {
    std::int32_t WidthPixels = 0;
    std::int32_t WidthBytes = 0;
    std::int32_t SpaceLeft = 0;
    std::int32_t SpaceRight = 0;
    PixelBytes Pixels;

    friend bool operator==(const GlyphRecord&, const GlyphRecord&) = default;
};

} // namespace zarnik
