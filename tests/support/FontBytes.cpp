/*
 * Builds font files in memory for tests and handles the files and folders they are kept in.
 * FontBytes appends to a single buffer, so the order of calls is the order in the file: the
 * constructor writes the header, and each Glyph call adds a record after it. PatternFont and
 * TwoGlyphFont are made this way. Failures to read, write or create a folder are thrown as
 * std::runtime_error.
 */
#include "FontBytes.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace zarnik::testing {

FontBytes::FontBytes(const FontHeader& header) {
    Int32(header.Height).Int32(header.Width).Int32(header.A).Int32(header.B).Int32(header.C);
}

// The pixel bytes go out as they are, without comparing their number with WidthBytes times the
// height, so a test can write a record that disagrees with itself.
FontBytes& FontBytes::Glyph(const GlyphRecord& glyph) {
    Int32(glyph.WidthPixels).Int32(glyph.WidthBytes).Int32(glyph.SpaceLeft).Int32(glyph.SpaceRight);
    return Raw(glyph.Pixels);
}

FontBytes& FontBytes::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Low byte first on every host: -2 becomes FE FF FF FF.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return *this;
}

FontBytes& FontBytes::Raw(const Bytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

GlyphRecord PatternGlyph(int seed, std::int32_t widthPixels, std::int32_t widthBytes,
                         std::int32_t height) {
    // For seeds from zero up, the left spacing runs from -2 to 2 and the right from 0 to 2; seed 7
    // gives 0 and 1.
    GlyphRecord glyph{widthPixels, widthBytes, seed % 5 - 2, seed % 3, {}};
    glyph.Pixels.resize(static_cast<std::size_t>(widthBytes) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < glyph.Pixels.size(); ++i) {
        glyph.Pixels[i] = static_cast<std::uint8_t>((seed * 37 + i * 11 + i / 7) & 0xFF);
    }
    return glyph;
}

Bytes PatternFont(int glyphCount, std::int32_t height) {
    FontBytes font({height, 12, 1, -2, 3});
    for (int n = 1; n <= glyphCount; ++n) {
        // Widths cycle through 0 to 12, so every thirteenth glyph has no pixel bytes. Row bytes
        // round up: 5 pixels take 3.
        const std::int32_t widthPixels = n % 13;
        font.Glyph(PatternGlyph(n, widthPixels, (widthPixels + 1) / 2, height));
    }
    return font.bytes();
}

Bytes TwoGlyphFont() {
    return FontBytes({2, 5, 0, 0, 0})
        .Glyph({5, 3, 1, 1, {0x0F, 0xFF, 0x00, 0xF8, 0x08, 0xF0}})
        .Glyph({1, 1, 0, 2, {0xF0, 0x70}})
        .bytes();
}

Bytes ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // Stream buffer iterators keep whitespace bytes, which formatted reading would skip.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnik-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the path is stored only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zarnik::testing
