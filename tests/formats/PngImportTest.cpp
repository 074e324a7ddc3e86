// Pictures: a sheet as our export writes it comes back byte for byte; any other PNG is a grid.
#include "FontBytes.hpp"
#include "ImportTestSupport.hpp"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

// Vectors of this go to libpng as raw PNG_FORMAT_RGB data, so it must stay three bytes in the
// order r, g, b with nothing added.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// An RGB PNG with a tEXt chunk "zarnik-font" right after IHDR when a note is given.
Bytes Png(int width, int height, const std::vector<Rgb>& pixels, const std::string& note = "") {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only works out the size; the second call writes the file and sets
    // size to the bytes used.
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr), 0);
    Bytes bytes(size);
    EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr),
              0);
    bytes.resize(size);
    if (note.empty()) {
        return bytes;
    }
    Bytes chunk;
    // A tEXt chunk holds a keyword, a zero byte and then the text.
    const std::string data = std::string("zarnik-font") + '\0' + note;
    // The length is big-endian and counts only the data, not the type or the CRC.
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk.push_back(static_cast<std::uint8_t>(data.size() >> shift));
    }
    // The CRC covers the type and the data but not the length, so these two are joined before it
    // is computed.
    const std::string typed = "tEXt" + data;
    chunk.insert(chunk.end(), typed.begin(), typed.end());
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    // After the signature and the 25 bytes of IHDR.
    bytes.insert(bytes.begin() + 33, chunk.begin(), chunk.end());
    return bytes;
}

// The sheet our export draws of these glyphs.
Bytes Sheet(const FontHeader& header, const std::vector<GlyphRecord>& glyphs,
            const std::string& mapText, const std::string& extraLines = "") {
    // Starts at 1 so that a sheet whose glyphs all have no width still has cells.
    std::int32_t cellWidth = 1;
    for (const GlyphRecord& glyph : glyphs) {
        cellWidth = std::max(cellWidth, glyph.WidthPixels);
    }
    // Rounds up to whole rows of 16: 20 glyphs take 2 rows.
    const int rows = static_cast<int>((glyphs.size() + 15) / 16);
    // Each cell has a one-pixel line before it and one more closes the sheet: cells 5 wide give 16
    // * 6 + 1 = 97.
    const int width = 16 * (cellWidth + 1) + 1;
    const int height = rows * (header.Height + 1) + 1;
    // This blue remains wherever no cell is drawn: the grid lines and the unused places of the
    // last row.
    std::vector<Rgb> pixels(static_cast<std::size_t>(width * height), Rgb{0, 0, 255});
    std::string note = "zarnik-font 1\nheader " + std::to_string(header.Height) + " " +
                       std::to_string(header.Width) + " " + std::to_string(header.A) + " " +
                       std::to_string(header.B) + " " + std::to_string(header.C) + "\ncell " +
                       std::to_string(cellWidth) + " " + std::to_string(header.Height) + "\nmap " +
                       mapText;
    for (std::size_t n = 0; n < glyphs.size(); ++n) {
        const GlyphRecord& glyph = glyphs[n];
        // WidthBytes is noted apart from the width because the picture cannot show that a glyph's
        // rows are longer than its pixels need.
        note += "\nglyph " + std::to_string(glyph.WidthPixels) + " " +
                std::to_string(glyph.WidthBytes) + " " + std::to_string(glyph.SpaceLeft) + " " +
                std::to_string(glyph.SpaceRight);
        for (std::int32_t y = 0; y < header.Height; ++y) {
            for (std::int32_t x = 0; x < cellWidth; ++x) {
                // With cells 5 by 3, glyph 19 is in column 3 of row 1, so its first pixel is at
                // 19, 5.
                const int px = 1 + static_cast<int>(n % 16) * (cellWidth + 1) + x;
                const int py = 1 + static_cast<int>(n / 16) * (header.Height + 1) + y;
                Rgb& pixel = pixels[static_cast<std::size_t>(py * width + px)];
                if (x < glyph.WidthPixels) {
                    // Puts each level in the middle of its band of 16 greys: 0 becomes 8, 9
                    // becomes 152 and 15 becomes 248.
                    const auto grey = static_cast<std::uint8_t>(16 * GlyphPixel(glyph, x, y) + 8);
                    pixel = {grey, grey, grey};
                } else {
                    // A darker blue marks the part of the cell to the right of a narrower glyph.
                    pixel = {0, 0, 128};
                }
            }
        }
    }
    return Png(width, height, pixels, note + extraLines);
}

TEST(PngSheet, OurOwnSheetComesBackByteForByte) {
    const FontHeader header{3, 9, 1, -2, 3};
    // Every level, a glyph of no width, and rows wider than the glyph needs (left 0).
    std::vector<GlyphRecord> glyphs = {
        {3, 2, 0, 1, {0x01, 0x20, 0x34, 0x50, 0x67, 0x80}},
        {0, 0, 2, 2, {}},
        {5, 4, -1, 0, {0x9A, 0xBC, 0xD0, 0x00, 0xEF, 0x00, 0xF0, 0x00, 0xFF, 0xFF, 0xF0, 0x00}},
    };
    // Brings the count to 20, so the sheet needs a second, partly filled row; the left spacing
    // differs in each of these glyphs.
    for (int n = 3; n < 20; ++n) {
        glyphs.push_back({1, 1, n, 0, {0xF0, 0x00, static_cast<std::uint8_t>((n % 16) << 4)}});
    }
    const Bytes sheet = Sheet(header, glyphs, "U+0041-U+0054");
    // No options are given: the map and the cell size have to come from the note in the sheet.
    const formats::ImportResult result = formats::ImportFontFromBytes(sheet, {});
    ASSERT_TRUE(result.font) << static_cast<int>(result.outcome.code) << " " << result.outcome.line;
    EXPECT_EQ(result.font->header, header);
    EXPECT_EQ(result.font->glyphs, glyphs);
    EXPECT_EQ(result.font->map.characters.size(), 20u);
    EXPECT_EQ(result.font->map.characters[19], U'T');
}

// The map names two characters and the extra line makes two glyph lines, so the counts agree. That
// line is the sixth, and its 0 bytes cannot hold a width of 1.
TEST(PngSheet, ADamagedNoteIsRefused) {
    // A glyph whose WidthBytes is too small for its width.
    const Bytes sheet = Sheet({1, 1, 0, 0, 0}, {{1, 1, 0, 0, {0xF0}}}, "AB", "\nglyph 1 0 0 0");
    const formats::ImportResult result = formats::ImportFontFromBytes(sheet, {});
    EXPECT_EQ(result.outcome.code, formats::ReadOutcomeCode::BadValue);
    EXPECT_EQ(result.outcome.line, 6);
}

// Two cells of 3 x 2 side by side (and a column left over), greys from luminance.
Bytes Grid() {
    // Levels are multiples of 17, so they match the sixteen intensities exactly: 17 is 1, 34 is 2
    // and 255 is F.
    const std::vector<std::uint8_t> levels = {0, 255, 0,   17,  34, 0, 0, // row 0
                                              0, 255, 255, 255, 0,  0, 0};
    std::vector<Rgb> pixels;
    for (const std::uint8_t level : levels) {
        pixels.push_back({level, level, level});
    }
    // Without a note the picture is read as a grid and not as a sheet.
    return Png(7, 2, pixels);
}

TEST(PngGrid, CellsLeftToRightWithInkFromLuminance) {
    formats::ImportOptions options;
    options.map = MapOf("AB");
    options.png.cell = formats::CellSize{3, 2};
    const formats::ImportResult result = formats::ImportFontFromBytes(Grid(), options);
    ASSERT_TRUE(result.font);
    ASSERT_EQ(result.font->glyphs.size(), 2u);
    // The header comes from the cell alone: Height 2, Width 3 and zeros for the rest.
    EXPECT_EQ(result.font->header, (FontHeader{2, 3, 0, 0, 0}));
    EXPECT_EQ(Picture(result.font->glyphs[0], 2, true), (std::vector<std::string>{"0F0", "0FF"}));
    EXPECT_EQ(Picture(result.font->glyphs[1], 2, true), (std::vector<std::string>{"120", "F00"}));

    // Inverting takes each intensity from 15, so the row 0F0 becomes F0F.
    options.png.invert = true;
    const formats::ImportResult inverted = formats::ImportFontFromBytes(Grid(), options);
    ASSERT_TRUE(inverted.font);
    EXPECT_EQ(Picture(inverted.font->glyphs[0], 2, true), (std::vector<std::string>{"F0F", "F00"}));
}

TEST(PngGrid, NeedsACellThatFits) {
    formats::ImportOptions options;
    EXPECT_EQ(formats::ImportFontFromBytes(Grid(), options).outcome.code,
              formats::ReadOutcomeCode::CellSizeNeeded);
    // The picture is 7 wide and 2 high, so only the width is too large, by one pixel.
    options.png.cell = formats::CellSize{8, 2};
    EXPECT_EQ(formats::ImportFontFromBytes(Grid(), options).outcome.code,
              formats::ReadOutcomeCode::CellLargerThanPicture);
}

} // namespace
} // namespace zarnik::testing
