#pragma once

// Fonts for the export tests, and running the programs that read what was exported.
#include "CharacterMap.hpp"
#include "CliRun.hpp"
#include "FontBytes.hpp"
#include "FontDocument.hpp"
#include "ParsedMap.hpp"

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace zarnik::testing {

// A glyph whose image pixels are a pattern of all sixteen intensities unique to seed, some
// pixels blank; the nibbles beyond WidthPixels and bytes beyond ceil(WidthPixels / 2) blank.
GlyphRecord InkedGlyph(int seed, std::int32_t widthPixels, std::int32_t height,
                       std::int32_t spaceLeft, std::int32_t spaceRight);

FontDocument DocumentOf(const FontHeader& header, std::vector<GlyphRecord> glyphs);

// count inked glyphs of Height height, widths 0 to maxWidth, spacings 0 to 2.
FontDocument SmallFont(int count, std::int32_t height, std::int32_t maxWidth);

// A font of random glyph count, widths (odd ones too), negative and positive spacings and
// header values; every glyph's WidthBytes ceil(WidthPixels / 2) and its padding blank.
FontDocument RandomFont(std::mt19937& random);

// The bytes of the document as a .fnt file.
Bytes FileBytesOf(const FontDocument& document);

void WriteText(const std::filesystem::path& path, const std::string& text);

} // namespace zarnik::testing
