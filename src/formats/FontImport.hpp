#pragma once

#include "BitmapFont.hpp"
#include "CharacterMap.hpp"
#include "FontTypes.hpp"
#include "PngReader.hpp"
#include "ReadOutcome.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace zarnik::formats {

struct ImportOptions {
    // None: a file of our own export comes back with its own map, anything else through cp1251.
    std::optional<charmap::CharacterMap> map;
    PngOptions png;
};

// How many of the missing characters an import names.
inline constexpr std::size_t FirstMissingNamed = 8;

// The imported font: what a FontDocument takes with NewFont, the map it was read through and
// the characters of that map the source lacks (each a blank glyph of the source's default width).
struct ImportedFont {
    FontHeader header;
    std::vector<GlyphRecord> glyphs;
    charmap::CharacterMap map;
    std::size_t missingCount = 0;
    std::vector<char32_t> firstMissing;
};

struct ImportResult {
    ReadOutcome outcome;
    // Set exactly when the outcome is Done.
    std::optional<ImportedFont> font;
};

// The memory the imported glyphs may take: Height x the WidthBytes of all of them.
inline constexpr std::int64_t ImportedPixelBudget = std::int64_t{64} << 20;

// Reads a regular file of any of the formats and makes a Zarnik font of it.
ImportResult ImportFont(const std::filesystem::path& source, const ImportOptions& options);
ImportResult ImportFontFromBytes(std::span<const std::uint8_t> bytes, const ImportOptions& options);
// The glyphs of a font already read.
ImportResult ConvertBitmapFont(const BitmapFont& font, const ImportOptions& options);

} // namespace zarnik::formats
