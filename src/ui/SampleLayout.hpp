#pragma once

#include "CharacterMap.hpp"
#include "FontDocument.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarnik::ui {

// How characters find their glyphs, since the file has none: through the font's character map
// (its first glyph of the character), or through their byte in code page 1251 or their Unicode
// code point, glyph 1 being the character of code `first`.
struct GlyphMapping {
    enum class Codes { CodePage1251, Unicode, FontMap };
    Codes codes = Codes::CodePage1251;
    std::uint32_t first = 0x20;
    // With FontMap; it must outlive the mapping.
    const charmap::CharacterMap* map = nullptr;
};

// The glyph index of a character, if the font has a glyph for it.
std::optional<int> GlyphIndexFor(char32_t character, const GlyphMapping& mapping, int glyphCount);

// However high a damaged font claims to be, a box stays a box.
inline constexpr std::int32_t LargestMissingBoxWidth = 64;

// A line of text set in the font: each glyph at the pen position plus its SpaceLeft, the pen
// then moving on by SpaceLeft + WidthPixels + SpaceRight. A character without a glyph stands as
// a box of MissingBoxWidth columns, the pen moving on by the box and one column.
struct PlacedGlyph {
    std::optional<int> index;
    std::int32_t x = 0;
};

struct SampleLine {
    std::vector<PlacedGlyph> glyphs;
    // The columns the line covers, from its leftmost to its rightmost inked place; the pen
    // starts at column 0, so negative spacing can reach left of it.
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t missingBoxWidth = 0;
};

SampleLine LayOutSample(const FontDocument& document, const std::u32string& text,
                        const GlyphMapping& mapping);

} // namespace zarnik::ui
