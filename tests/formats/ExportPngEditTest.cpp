// The PNG export drawn on as an image editor does it: read as RGB, pixels changed, saved again
// as an RGB picture with the zarnik-font chunk kept. Import takes the new pixels back by their
// luminance and leaves every other byte of the font as it was.
#include "ExportTestSupport.hpp"
#include "FontExport.hpp"
#include "FontImport.hpp"
#include "GlyphPixels.hpp"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace zarnik::testing {

namespace {

struct RgbPicture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> pixels; // three bytes a pixel
};

RgbPicture ReadRgb(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, file.data(), file.size()), 0);
    image.format = PNG_FORMAT_RGB;
    RgbPicture picture{image.width, image.height, std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
    EXPECT_NE(png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr), 0);
    return picture;
}

std::string WriteRgb(const RgbPicture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    EXPECT_NE(png_image_write_get_memory_size(image, size, 0, picture.pixels.data(), 0, nullptr),
              0);
    std::string file(size, '\0');
    EXPECT_NE(
        png_image_write_to_memory(&image, file.data(), &size, 0, picture.pixels.data(), 0, nullptr),
        0);
    file.resize(size);
    return file;
}

std::uint32_t ChunkLength(const std::string& file, std::size_t at) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) {
        length = length << 8 | static_cast<std::uint8_t>(file[at + static_cast<std::size_t>(i)]);
    }
    return length;
}

// The whole chunk (length, type, data and CRC) of the given type, empty when there is none.
std::string Chunk(const std::string& file, std::string_view type) {
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t whole = ChunkLength(file, at) + std::size_t{12};
        if (file.compare(at + 4, 4, type) == 0) {
            return file.substr(at, whole);
        }
        at += whole;
    }
    return {};
}

// The chunk put in after IHDR, as an editor that keeps unknown text chunks does.
std::string WithChunk(const std::string& file, const std::string& chunk) {
    const std::size_t afterHeader = 8 + ChunkLength(file, 8) + std::size_t{12};
    return file.substr(0, afterHeader) + chunk + file.substr(afterHeader);
}

void Paint(RgbPicture& picture, std::size_t x, std::size_t y, png_byte r, png_byte g, png_byte b) {
    png_byte* pixel = picture.pixels.data() + 3 * (y * picture.width + x);
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
}

TEST(ExportPngEditTest, PixelsPaintedInAnRgbCopyComeBackByTheirLuminance) {
    const FontDocument document = SmallFont(40, 9, 7);
    formats::ExportOptions options;
    options.map = charmap::DefaultMap();
    const formats::ExportResult exported =
        formats::ExportFont(document, formats::ExportFormat::Png, options);
    ASSERT_FALSE(exported.refusal);
    const std::string chunk = Chunk(exported.bytes, "tEXt");
    ASSERT_FALSE(chunk.empty());

    // Cells 7 + 1 wide and 9 + 1 high; glyph 19 is in row 1, column 3.
    RgbPicture picture = ReadRgb(exported.bytes);
    const std::size_t left = 1 + 3 * 8;
    const std::size_t top = 1 + 1 * 10;
    Paint(picture, left + 0, top + 2, 152, 152, 152); // the preview's grey of 9
    Paint(picture, left + 1, top + 2, 255, 0, 0);     // L 76.2: 4
    Paint(picture, left + 2, top + 8, 255, 255, 255); // beyond the greys: 15
    Paint(picture, left + 0, top + 0, 0, 0, 0);       // below the greys: 0
    const std::string edited = WithChunk(WriteRgb(picture), chunk);
    ASSERT_TRUE(Chunk(edited, "PLTE").empty());

    const formats::ImportResult imported = formats::ImportFontFromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(edited.data()), edited.size()),
        formats::ImportOptions{});
    ASSERT_TRUE(imported.font);
    std::vector<GlyphRecord> expected = document.Glyphs();
    SetGlyphPixel(expected[19], 0, 2, 9);
    SetGlyphPixel(expected[19], 1, 2, 4);
    SetGlyphPixel(expected[19], 2, 8, 15);
    SetGlyphPixel(expected[19], 0, 0, 0);
    EXPECT_EQ(imported.font->header, document.Header());
    ASSERT_EQ(imported.font->glyphs.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(imported.font->glyphs[n], expected[n]) << "glyph " << n;
    }
}

} // namespace

} // namespace zarnik::testing
