#pragma once

#include "ReadOutcome.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zarnik::formats {

// Bounds every reader keeps to, so that memory stays bounded by the input's size and a fixed
// budget whatever a file claims.
inline constexpr std::int32_t MaxGlyphSide = 4096;
inline constexpr std::size_t MaxGlyphCount = 65536;
inline constexpr std::size_t MaxInputBytes = 64u << 20;
// Decoded pixels of all glyphs together, one byte each.
inline constexpr std::size_t PixelBudget = 64u << 20;

// One glyph as its source describes it: a box of width x height pixels whose lower left corner
// lies xOffset right of the origin and yOffset above the baseline, rows top first.
struct BitmapGlyph {
    // In the source's own encoding; none for a glyph the source gives no code.
    std::optional<std::uint32_t> code;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    std::int32_t advance = 0;
    // width x height intensities 0..15, one a byte.
    std::vector<std::uint8_t> pixels;
    // A sheet of our own export keeps each glyph's WidthBytes, which may exceed the packed width.
    std::optional<std::int32_t> widthBytes;

    std::uint8_t Pixel(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// How the glyphs' codes are to be read.
enum class SourceEncoding {
    // Codes by CHARSET_REGISTRY / CHARSET_ENCODING: ISO10646 code points or an 8-bit code page.
    Charset,
    // A PSF's Unicode table: unicode lists the characters of each glyph.
    PsfTable,
    // A PSF without a table: code page 437.
    Cp437,
    // Cells of a picture: glyph n is the n-th character of the map.
    InOrder,
};

// What every reader fills: the glyphs and what the source says about the font as a whole.
struct BitmapFont {
    std::vector<BitmapGlyph> glyphs;
    // Above and below the baseline; none when the source gives none.
    std::optional<std::int32_t> ascent;
    std::optional<std::int32_t> descent;
    // The font's bounding box, when the source has one.
    std::int32_t boxWidth = 0;
    std::int32_t boxHeight = 0;
    std::int32_t boxYOffset = 0;
    std::optional<std::uint32_t> defaultChar;
    SourceEncoding encoding = SourceEncoding::Charset;
    std::string charsetRegistry;
    std::string charsetEncoding;
    // PsfTable: the characters of each glyph, by glyph index.
    std::vector<std::vector<char32_t>> unicode;
    // The source's own properties, strings unquoted and numbers as written (ZARNIK_HEADER,
    // ZARNIK_MAP, FONT_ASCENT...).
    std::map<std::string, std::string, std::less<>> properties;
};

// A reader's answer: the font, whole, when the outcome is Done; nothing of it otherwise.
struct BitmapRead {
    ReadOutcome outcome;
    BitmapFont font;
};

} // namespace zarnik::formats
