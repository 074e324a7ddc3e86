/*
 * Sets a text in the font without drawing it: each character is mapped to a glyph index, and a pen
 * walks the line, recording where each glyph or box stands and which columns the line covers. The
 * caller needs both, since a line may start left of column 0.
 */
#include "SampleLayout.hpp"

#include "CodePages.hpp"

#include <algorithm>

namespace zarnik::ui {

namespace {

// A Unicode code is the character itself; a character that code page 1251 lacks has no code and
// ends up as a box.
std::optional<std::uint32_t> CodeOf(char32_t character, GlyphMapping::Codes codes) {
    if (codes == GlyphMapping::Codes::Unicode) {
        return character;
    }
    if (const auto byte = charmap::UnicodeToCodePage(charmap::CodePage::Cp1251, character)) {
        return *byte;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> GlyphIndexFor(char32_t character, const GlyphMapping& mapping, int glyphCount) {
    if (mapping.codes == GlyphMapping::Codes::FontMap) {
        if (mapping.map == nullptr || character == charmap::NoCharacter) {
            return std::nullopt;
        }
        const std::vector<char32_t>& characters = mapping.map->characters;
        const auto found = std::find(characters.begin(), characters.end(), character);
        const auto index = static_cast<int>(found - characters.begin());
        // The map may list more characters than the font has glyphs, so a match beyond glyphCount
        // counts as none.
        return found != characters.end() && index < glyphCount ? std::optional<int>(index)
                                                               : std::nullopt;
    }
    const std::optional<std::uint32_t> code = CodeOf(character, mapping.codes);
    // With first 0x20, 'A' (0x41) gives index 33. The codes are unsigned, so a code below first
    // has to be ruled out before the subtraction, which would wrap around.
    if (!code || *code < mapping.first ||
        *code - mapping.first >= static_cast<std::uint32_t>(glyphCount)) {
        return std::nullopt;
    }
    return static_cast<int>(*code - mapping.first);
}

SampleLine LayOutSample(const FontDocument& document, const std::u32string& text,
                        const GlyphMapping& mapping) {
    SampleLine line;
    const std::int32_t height = document.HasHeader() ? document.Header().Height : 0;
    // Height 20 gives 10 columns, height 0 gives 3 and height 1000 gives 64.
    line.missingBoxWidth = std::clamp(height / 2, 3, LargestMissingBoxWidth);
    std::int64_t pen = 0;
    const auto cover = [&line](std::int64_t from, std::int64_t to) {
        line.left = static_cast<std::int32_t>(std::min<std::int64_t>(line.left, from));
        line.right = static_cast<std::int32_t>(std::max<std::int64_t>(line.right, to));
    };
    for (const char32_t character : text) {
        const std::optional<int> index = GlyphIndexFor(character, mapping, document.GlyphCount());
        if (!index) {
            line.glyphs.push_back({std::nullopt, static_cast<std::int32_t>(pen)});
            cover(pen, pen + line.missingBoxWidth);
            pen += line.missingBoxWidth + 1;
            continue;
        }
        const GlyphRecord& glyph = document.Glyph(*index);
        // With the pen at 10, SpaceLeft -2, WidthPixels 8 and SpaceRight 1, the glyph stands at 8,
        // covers 8 to 16 and leaves the pen at 17.
        const std::int64_t x = pen + glyph.SpaceLeft;
        line.glyphs.push_back({index, static_cast<std::int32_t>(x)});
        // A negative width covers no columns, though the pen below still moves by it.
        cover(x, x + std::max(glyph.WidthPixels, 0));
        pen += std::int64_t{glyph.SpaceLeft} + glyph.WidthPixels + glyph.SpaceRight;
    }
    return line;
}

} // namespace zarnik::ui
