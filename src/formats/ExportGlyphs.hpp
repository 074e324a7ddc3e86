#pragma once

// What the writers share: a glyph's pixels read safely, its ink box, the glyphs that have codes,
// the map as one line of text, and C arrays of bytes.
#include "CharacterMap.hpp"
#include "ExportOptions.hpp"
#include "FontDocument.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zarnik::formats {

// The intensity of pixel (x, y) of the glyph's image; 0 outside the bytes of a damaged record.
std::uint8_t ImagePixel(const GlyphRecord& glyph, std::int32_t height, std::int32_t x,
                        std::int32_t y);

// The image's columns, WidthPixels or 0 when it is negative.
std::int32_t ImageWidth(const GlyphRecord& glyph);

std::int64_t Advance(const GlyphRecord& glyph);

// The smallest box holding every pixel of at least minIntensity; right and bottom exclusive.
struct InkBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    std::int32_t Width() const { return Empty() ? 0 : right - left; }
    std::int32_t Height() const { return Empty() ? 0 : bottom - top; }
};
InkBox FindInkBox(const GlyphRecord& glyph, std::int32_t height, std::uint8_t minIntensity);

// A glyph and the code a format finds it by.
struct CodedGlyph {
    char32_t code;
    int glyph;
};

// The glyphs that codeOf gives a code, in the order of their codes, the first of equal codes
// kept; counts the rest, and the map's characters beyond the glyphs, in result.
std::vector<CodedGlyph> CodedGlyphs(
    const FontDocument& document, const charmap::CharacterMap& map,
    const std::function<std::optional<char32_t>(const charmap::CharacterMap&, int glyph)>& codeOf,
    ExportResult& result);

// The byte of glyph n of a code page map, else its character.
std::optional<char32_t> ByteOrCharacterOf(const charmap::CharacterMap& map, int glyph);

std::size_t UnusedCharacters(const FontDocument& document, const charmap::CharacterMap& map);

// The map's text when it is one printable line; otherwise the same map as a U+XXXX list.
std::string PortableMapText(const charmap::CharacterMap& map);

// Checks the options, resolving the ascent; refused options leave ascent unset.
std::optional<ExportRefusal> CheckOptions(const FontDocument& document,
                                          const ExportOptions& options, std::int32_t& ascent);

// "0x3F, " for each byte, sixteen a line, each line indented by four spaces; no comma after
// the last.
void AppendCBytes(std::string& out, const std::uint8_t* bytes, std::size_t count);
// Text safe inside a C comment.
std::string CommentText(std::string_view text);

} // namespace zarnik::formats
