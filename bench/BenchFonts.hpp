#pragma once

#include "FontTypes.hpp"

#include <cstdint>
#include <filesystem>

namespace zarnik::bench {

// Writes a well-formed font of about totalBytes (at most 223 glyphs, all of one size) to path.
void WriteFontOfSize(const std::filesystem::path& path, std::int64_t totalBytes);

// A glyph of the given size with every nibble used.
GlyphRecord StripedGlyph(std::int32_t widthPixels, std::int32_t height);

} // namespace zarnik::bench
