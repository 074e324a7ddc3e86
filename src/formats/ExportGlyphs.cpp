/*
 * Gives the writers a common view of glyphs, codes and options. Pixel reads and ink boxes stay
 * within the rows and columns a record's data really has, while the advance uses the nominal
 * width. CodedGlyphs turns a font and its map into a sorted list without duplicate codes and fills
 * the counts in the result. CheckOptions settles the ascent, and the text helpers shape the map
 * and the bytes for output files.
 */
#include "ExportGlyphs.hpp"

#include "GlyphPixels.hpp"

#include <algorithm>
#include <array>

namespace zarnik::formats {

std::uint8_t ImagePixel(const GlyphRecord& glyph, std::int32_t height, std::int32_t x,
                        std::int32_t y) {
    if (x < 0 || y < 0 || x >= GlyphDataColumns(glyph) || y >= GlyphDataRows(glyph, height)) {
        return 0;
    }
    return GlyphPixel(glyph, x, y);
}

std::int32_t ImageWidth(const GlyphRecord& glyph) {
    return std::max(glyph.WidthPixels, 0);
}

std::int64_t Advance(const GlyphRecord& glyph) {
    // Widening the first term makes the whole sum 64-bit, so three large 32-bit fields cannot
    // overflow it.
    return std::int64_t{glyph.SpaceLeft} + ImageWidth(glyph) + glyph.SpaceRight;
}

InkBox FindInkBox(const GlyphRecord& glyph, std::int32_t height, std::uint8_t minIntensity) {
    // The box starts inside out, so the first pixel found sets all four edges: a lone pixel at (3,
    // 5) gives left 3, right 4, top 5, bottom 6. Without a hit it stays Empty and is returned as
    // all zeros.
    InkBox box{GlyphDataColumns(glyph), GlyphDataRows(glyph, height), 0, 0};
    for (std::int32_t y = 0; y < GlyphDataRows(glyph, height); ++y) {
        for (std::int32_t x = 0; x < GlyphDataColumns(glyph); ++x) {
            if (GlyphPixel(glyph, x, y) >= minIntensity) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box.Empty() ? InkBox{} : box;
}

std::optional<char32_t> ByteOrCharacterOf(const charmap::CharacterMap& map, int glyph) {
    const auto slot = static_cast<std::size_t>(glyph);
    if (map.codePage && slot < map.bytes.size() && slot < map.characters.size()) {
        // The byte is given even where the page has no character for it, so such a slot still
        // counts as coded.
        return map.bytes[slot];
    }
    return charmap::CharacterOfGlyph(map, glyph);
}

std::size_t UnusedCharacters(const FontDocument& document, const charmap::CharacterMap& map) {
    const auto glyphs = static_cast<std::size_t>(document.GlyphCount());
    // The sizes are unsigned, so the subtraction is made only when it cannot wrap.
    return map.characters.size() > glyphs ? map.characters.size() - glyphs : 0;
}

std::vector<CodedGlyph> CodedGlyphs(
    const FontDocument& document, const charmap::CharacterMap& map,
    const std::function<std::optional<char32_t>(const charmap::CharacterMap&, int glyph)>& codeOf,
    ExportResult& result) {
    std::vector<CodedGlyph> coded;
    for (int glyph = 0; glyph < document.GlyphCount(); ++glyph) {
        if (const auto code = codeOf(map, glyph)) {
            coded.push_back({*code, glyph});
        }
    }
    // Stability keeps equal codes in glyph order, so the unique step below retains the lowest
    // glyph index: if glyphs 4 and 9 share a code, 4 stays.
    std::stable_sort(coded.begin(), coded.end(),
                     [](const CodedGlyph& a, const CodedGlyph& b) { return a.code < b.code; });
    coded.erase(
        std::unique(coded.begin(), coded.end(),
                    [](const CodedGlyph& a, const CodedGlyph& b) { return a.code == b.code; }),
        coded.end());
    result.unusedCharacters = UnusedCharacters(document, map);
    // Glyphs dropped as duplicates are counted here together with those that had no code.
    result.glyphsWithoutCode = static_cast<std::size_t>(document.GlyphCount()) - coded.size();
    result.glyphsWithoutCodeLeftOut = true;
    return coded;
}

std::string PortableMapText(const charmap::CharacterMap& map) {
    const bool printable =
        !map.text.empty() && std::none_of(map.text.begin(), map.text.end(), [](char c) {
            // The cast keeps bytes from 0x80 up, negative where char is signed, from passing for
            // control characters.
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        });
    if (printable) {
        return map.text;
    }
    std::string list;
    for (const char32_t c : map.characters) {
        if (c != charmap::NoCharacter) {
            if (!list.empty()) {
                list += ',';
            }
            list += charmap::CodePointName(c);
        }
    }
    return list;
}

std::optional<ExportRefusal> CheckOptions(const FontDocument& document,
                                          const ExportOptions& options, std::int32_t& ascent) {
    if (!document.HasHeader()) {
        return ExportRefusal{ExportRefusalKind::NoFont};
    }
    if (!IsCIdentifier(options.name)) {
        return ExportRefusal{ExportRefusalKind::NameNotIdentifier};
    }
    if (options.threshold < MinThreshold || options.threshold > MaxThreshold) {
        return ExportRefusal{ExportRefusalKind::ThresholdOutOfRange};
    }
    const std::int32_t height = document.Header().Height;
    // A derived ascent goes through the same range check as a chosen one. Height is read here,
    // hence the header test at the top.
    const std::int32_t chosen = options.ascent.value_or(DefaultAscent(document, options.map));
    if (chosen < 0 || chosen > height) {
        return ExportRefusal{ExportRefusalKind::AscentOutOfRange};
    }
    ascent = chosen;
    return std::nullopt;
}

void AppendCBytes(std::string& out, const std::uint8_t* bytes, std::size_t count) {
    static constexpr std::string_view Digits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 16 == 0) {
            out += i == 0 ? "    " : "\n    ";
        }
        const std::array<char, 6> text{'0', 'x', Digits[bytes[i] >> 4], Digits[bytes[i] & 0x0F],
                                       ',', ' '};
        // The last byte keeps 4 characters, a line's sixteenth keeps 5 to drop the trailing space,
        // others keep 6. With 17 bytes, the sixteenth ends in a comma and the seventeenth stands
        // bare on a new line.
        out.append(text.data(), i + 1 == count ? 4 : i % 16 == 15 ? 5 : 6);
    }
}

std::string CommentText(std::string_view text) {
    std::string safe;
    for (std::size_t i = 0; i < text.size(); ++i) {
        safe += text[i];
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/') {
            safe += ' ';
        }
    }
    return safe;
}

} // namespace zarnik::formats
