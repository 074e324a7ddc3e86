/*
 * Finds the baseline by a vote: each digit or capital with ink votes for the row just under its
 * lowest ink, and the most frequent row wins. A glyph's character is the map entry at the glyph's
 * own index.
 */
#include "DefaultAscent.hpp"

#include "GlyphPixels.hpp"

#include <map>

namespace zarnik::formats {

namespace {

// U+0401 is tested by itself because it lies outside the range U+0410 to U+042F.
bool SitsOnBaseline(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
           (c >= U'\u0410' && c <= U'\u042F') || c == U'\u0401';
}

// The lowest row with ink + 1; 0 for a glyph without ink.
std::int32_t InkBottom(const GlyphRecord& glyph, std::int32_t height) {
    for (std::int32_t y = GlyphDataRows(glyph, height) - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < GlyphDataColumns(glyph); ++x) {
            if (GlyphPixel(glyph, x, y) != 0) {
                return y + 1;
            }
        }
    }
    return 0;
}

} // namespace

std::int32_t DefaultAscent(const FontDocument& document, const charmap::CharacterMap& map) {
    if (!document.HasHeader()) {
        return 0;
    }
    const std::int32_t height = document.Header().Height;
    std::map<std::int32_t, int> votes;
    for (int glyph = 0; glyph < document.GlyphCount(); ++glyph) {
        const auto slot = static_cast<std::size_t>(glyph);
        if (slot < map.characters.size() && SitsOnBaseline(map.characters[slot])) {
            // A blank glyph returns 0 and casts no vote.
            if (const std::int32_t bottom = InkBottom(document.Glyph(glyph), height); bottom > 0) {
                ++votes[bottom];
            }
        }
    }
    std::int32_t ascent = height;
    int most = 0;
    for (const auto& [bottom, count] : votes) {
        // The map runs from small to large, so >= lets the larger row win a tie: three votes each
        // for 12 and 13 give 13.
        if (count >= most) {
            ascent = bottom;
            most = count;
        }
    }
    return ascent;
}

} // namespace zarnik::formats
