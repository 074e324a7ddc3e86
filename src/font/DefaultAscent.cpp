/*
 * Lets the glyphs vote on where the baseline lies: each digit or capital with ink votes for the
 * number of rows down to its lowest ink, and the most frequent number wins.
 */
#include "DefaultAscent.hpp"

#include "GlyphPixels.hpp"

#include <map>

namespace zarnik {

namespace {

bool StandsOnTheBaseline(char32_t c) {
    const bool digit = c >= U'0' && c <= U'9';
    const bool latinCapital = c >= U'A' && c <= U'Z';
    const bool cyrillicCapital = (c >= U'\u0410' && c <= U'\u042F') || c == U'\u0401';
    return digit || latinCapital || cyrillicCapital;
}

// The lowest row with ink, or none.
std::optional<std::int32_t> LowestInkRow(const GlyphRecord& glyph, std::int32_t height) {
    const std::int32_t columns = GlyphDataColumns(glyph);
    // Goes from the bottom row up, so the first ink found is the lowest.
    for (std::int32_t y = GlyphDataRows(glyph, height) - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            if (GlyphPixel(glyph, x, y) != 0) {
                return y;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::int32_t DefaultAscent(const FontDocument& document, const GlyphCharacter& characterOf) {
    if (!document.HasHeader()) {
        return 0;
    }
    const std::int32_t height = document.Header().Height;
    std::map<std::int32_t, int> votes;
    for (int index = 0; index < document.GlyphCount(); ++index) {
        const std::optional<char32_t> c = characterOf(index);
        if (!c || !StandsOnTheBaseline(*c)) {
            continue;
        }
        if (const auto lowest = LowestInkRow(document.Glyph(index), height)) {
            // Rows count from 0, so lowest ink in row 11 means 12 rows above the baseline.
            ++votes[*lowest + 1];
        }
    }
    std::int32_t ascent = height;
    int most = 0;
    for (const auto& [rows, count] : votes) {
        // The map runs from few rows to many, so >= gives a tie to the larger: three votes each
        // for 12 and 13 yield 13.
        if (count >= most) {
            most = count;
            ascent = rows;
        }
    }
    return ascent;
}

} // namespace zarnik
