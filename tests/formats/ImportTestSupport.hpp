#pragma once

#include "FontImport.hpp"
#include "GlyphPixels.hpp"
#include "ParsedMap.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarnik::testing {

inline std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The glyph's image as rows of "#" for any ink and "." for none, ink levels as hex digits when
// grey is asked for.
inline std::vector<std::string> Picture(const GlyphRecord& glyph, std::int32_t height,
                                        bool grey = false) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < glyph.WidthPixels; ++x) {
            const std::uint8_t value = GlyphPixel(glyph, x, y);
            row += grey ? "0123456789ABCDEF"[value] : (value != 0 ? '#' : '.');
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace zarnik::testing
