/*
 * Builds the fonts that the export tests write out and writes files for them to read. InkedGlyph
 * draws each glyph from arithmetic on its seed, SmallFont and RandomFont collect such glyphs, and
 * DocumentOf turns them into a document, failing the test if the header and glyphs are not
 * accepted. The only state is the caller's random generator, which RandomFont advances, so
 * successive calls give different fonts.
 */
#include "ExportTestSupport.hpp"

#include "GlyphPixels.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace zarnik::testing {

GlyphRecord InkedGlyph(int seed, std::int32_t widthPixels, std::int32_t height,
                       std::int32_t spaceLeft, std::int32_t spaceRight) {
    GlyphRecord glyph{widthPixels, (widthPixels + 1) / 2, spaceLeft, spaceRight, {}};
    // New bytes are zero, which keeps the padding nibble of an odd width blank: width 5 takes 3
    // bytes a row.
    glyph.Pixels.resize(static_cast<std::size_t>(glyph.WidthBytes) *
                        static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < widthPixels; ++x) {
            // Remainders 16 to 18 become extra blanks: seed 2 at x 0, y 1 gives 17, so 0.
            const int value = (seed * 7 + x * 5 + y * 3 + x * y) % 19;
            SetGlyphPixel(glyph, x, y, static_cast<std::uint8_t>(value > 15 ? 0 : value));
        }
    }
    return glyph;
}

FontDocument DocumentOf(const FontHeader& header, std::vector<GlyphRecord> glyphs) {
    FontDocument document;
    EXPECT_TRUE(document.NewFont(header, std::move(glyphs)));
    return document;
}

FontDocument SmallFont(int count, std::int32_t height, std::int32_t maxWidth) {
    std::vector<GlyphRecord> glyphs;
    for (int i = 0; i < count; ++i) {
        glyphs.push_back(InkedGlyph(i, i % (maxWidth + 1), height, i % 3, (i / 3) % 3));
    }
    return DocumentOf({height, maxWidth, 1, 2, 3}, std::move(glyphs));
}

FontDocument RandomFont(std::mt19937& random) {
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::int32_t height = between(1, 20);
    std::vector<GlyphRecord> glyphs;
    const int count = between(1, GlyphTableSlots);
    for (int i = 0; i < count; ++i) {
        GlyphRecord glyph =
            InkedGlyph(between(0, 1000), between(0, 17), height, between(-5, 5), between(-5, 5));
        for (auto& byte : glyph.Pixels) {
            // Blanks about a quarter of the bytes; clearing whole bytes cannot put ink in the
            // padding.
            if (between(0, 3) == 0) {
                byte = 0;
            }
        }
        glyphs.push_back(std::move(glyph));
    }
    return DocumentOf(
        {height, between(-100, 100), between(-1000, 1000), between(0, 7), between(-3, 3)},
        std::move(glyphs));
}

Bytes FileBytesOf(const FontDocument& document) {
    FontBytes bytes(document.Header());
    for (const GlyphRecord& glyph : document.Glyphs()) {
        bytes.Glyph(glyph);
    }
    return bytes.bytes();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // another program opens it.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace zarnik::testing
