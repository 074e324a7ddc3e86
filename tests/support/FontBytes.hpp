#pragma once

#include "FontTypes.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zarnik::testing {

using Bytes = std::vector<std::uint8_t>;

// Builds the bytes of a font file piece by piece, well-formed or not.
class FontBytes {
public:
    explicit FontBytes(const FontHeader& header);

    FontBytes& Glyph(const GlyphRecord& glyph);
    FontBytes& Int32(std::int32_t value);
    FontBytes& Raw(const Bytes& bytes);

    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// A glyph of the given size whose pixel bytes are a pattern unique to seed, every nibble used
// (also the ones beyond WidthPixels), so that a byte out of place shows.
GlyphRecord PatternGlyph(int seed, std::int32_t widthPixels, std::int32_t widthBytes,
                         std::int32_t height);

// A well-formed font of glyphCount pattern glyphs of varied widths and spacings.
Bytes PatternFont(int glyphCount, std::int32_t height);

// Two glyphs of Height 2, every byte and log line of which is known by hand: glyph 1 five
// pixels wide in rows of 3 bytes (an odd width, so a nibble outside the glyph), glyph 2 one pixel.
Bytes TwoGlyphFont();

Bytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

} // namespace zarnik::testing
