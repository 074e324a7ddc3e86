// FreeType reads the exported BDF as one strike of sixteen greys, and bdftopcf turns the
// monochrome BDF into a PCF that FreeType reads too: every glyph's pixels, offset and advance.
#include "ExportTestSupport.hpp"
#include "FontExport.hpp"
#include "GlyphPixels.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zarnik::testing {

namespace {

using formats::ExportFormat;
using formats::ExportOptions;

// Must outlive every Face opened with it: FT_Done_FreeType also destroys the faces the library
// still holds, so a Face closed after it would be freed twice. The tests get this order by
// declaring the library before the face, as locals are destroyed in reverse.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() { EXPECT_EQ(FT_Init_FreeType(&library), 0); }
    ~FreeTypeLibrary() { FT_Done_FreeType(library); }
};

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Face = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// A failed open is recorded and gives an empty Face, because ASSERT cannot be used in a function
// that returns a value. Callers must check the Face before passing it on.
Face OpenFace(const FreeTypeLibrary& freetype, const std::filesystem::path& path) {
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(freetype.library, path.c_str(), 0, &face), 0) << path;
    return Face(face);
}

// Glyphs 0 to 5 wide, negative and positive spacings, rows below the baseline inked; no
// advance is negative, which FreeType takes as 0.
FontDocument SpacedFont(int count, std::int32_t height) {
    std::vector<GlyphRecord> glyphs;
    for (int i = 0; i < count; ++i) {
        // Glyph 0 is the tightest case: width 0 with spacings -1 and 1, so its advance is exactly
        // 0. A lower left spacing here would need a larger right one to keep advances from going
        // negative.
        glyphs.push_back(InkedGlyph(i, i % 6, height, i % 4 - 1, i % 3 + 1));
    }
    return DocumentOf({height, 5, 0, 0, 0}, std::move(glyphs));
}

// count must be at least 1, because the text is built from the last character; 26 gives A to Z.
charmap::CharacterMap LatinMap(int count) {
    charmap::CharacterMap map;
    for (int i = 0; i < count; ++i) {
        map.characters.push_back(U'A' + static_cast<char32_t>(i));
    }
    map.text = "U+0041-" + charmap::CodePointName(map.characters.back());
    return map;
}

// FreeType selects a charmap by itself only when it finds a Unicode one, so the first charmap is
// set by hand. With none selected, as can happen with code page bytes, each lookup would return 0,
// the index of a missing glyph.
FT_UInt GlyphIndexOf(FT_Face face, FT_ULong code) {
    EXPECT_GT(face->num_charmaps, 0);
    if (face->num_charmaps > 0) {
        FT_Set_Charmap(face, face->charmaps[0]);
    }
    return FT_Get_Char_Index(face, code);
}

// What every glyph must look like through FreeType; intensity of pixel x of a bitmap row.
void ExpectGlyphsAsFreeTypeSees(FT_Face face, const FontDocument& document,
                                const charmap::CharacterMap& map, std::int32_t ascent,
                                FT_Pixel_Mode mode,
                                std::uint8_t (*intensity)(const std::uint8_t* row, int x),
                                const std::function<std::uint8_t(std::uint8_t)>& expected) {
    const std::int32_t height = document.Header().Height;
    ASSERT_EQ(face->num_fixed_sizes, 1);
    EXPECT_EQ(face->available_sizes[0].height, height);
    for (int n = 0; n < document.GlyphCount(); ++n) {
        const GlyphRecord& glyph = document.Glyph(n);
        // A code page font is encoded by the map's bytes and any other by its code points, so the
        // lookup has to follow the same choice.
        const auto code =
            static_cast<FT_ULong>(map.codePage ? map.bytes[static_cast<std::size_t>(n)]
                                               : map.characters[static_cast<std::size_t>(n)]);
        SCOPED_TRACE("glyph " + std::to_string(n) + ", code " + std::to_string(code));
        const FT_UInt index = GlyphIndexOf(face, code);
        ASSERT_NE(index, 0u);
        ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_DEFAULT), 0);
        const FT_GlyphSlot slot = face->glyph;
        ASSERT_EQ(slot->format, FT_GLYPH_FORMAT_BITMAP);
        // FreeType gives advances in 64ths of a pixel. Glyph 5 has spacings 0 and 3 around 5
        // pixels, so 8 pixels, or 512.
        EXPECT_EQ(slot->advance.x, (glyph.SpaceLeft + glyph.WidthPixels + glyph.SpaceRight) * 64);
        const FT_Bitmap& bitmap = slot->bitmap;
        // A glyph of no width has no pixels to compare, so only its advance and its empty bitmap
        // are checked.
        if (glyph.WidthPixels == 0) {
            EXPECT_EQ(bitmap.width, 0u);
            continue;
        }
        EXPECT_EQ(bitmap.pixel_mode, mode);
        EXPECT_EQ(slot->bitmap_left, glyph.SpaceLeft);
        // Each bitmap is expected at the full font height, blank rows included, so its top edge
        // lies ascent rows above the baseline whatever the ink.
        EXPECT_EQ(slot->bitmap_top, ascent);
        ASSERT_EQ(bitmap.width, static_cast<unsigned>(glyph.WidthPixels));
        ASSERT_EQ(bitmap.rows, static_cast<unsigned>(height));
        for (std::int32_t y = 0; y < height; ++y) {
            // Rows are stepped by pitch because they may be padded beyond the bytes the width
            // needs.
            const std::uint8_t* row = bitmap.buffer + y * bitmap.pitch;
            for (std::int32_t x = 0; x < glyph.WidthPixels; ++x) {
                // The first wrong pixel leaves this function, so a bad glyph gives one message and
                // not hundreds.
                ASSERT_EQ(intensity(row, x), expected(GlyphPixel(glyph, x, y)))
                    << "pixel " << x << ", " << y;
            }
        }
    }
}

// Two pixels share a byte, the left one in the high nibble: in 0xA3 pixel 0 is 10 and pixel 1 is
// 3.
std::uint8_t Grey4Pixel(const std::uint8_t* row, int x) {
    return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
}

// The leftmost pixel is the highest bit, so pixel 10 is bit 5 of byte 1.
std::uint8_t MonoPixel(const std::uint8_t* row, int x) {
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

std::uint8_t Same(std::uint8_t intensity) {
    return intensity;
}

// codePage picks both the map and the glyph count: the default map with a full glyph table, or the
// 26 Latin capitals.
struct MapCase {
    std::string name;
    bool codePage;
};

class ExportBdfFreeTypeTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(ExportBdfFreeTypeTest, ReadsOneStrikeOfSixteenGreys) {
    ScratchFolder folder;
    FreeTypeLibrary freetype;
    const int count = GetParam().codePage ? GlyphTableSlots : 26;
    const FontDocument document = SpacedFont(count, 9);
    ExportOptions options;
    options.map = GetParam().codePage ? charmap::DefaultMap() : LatinMap(count);
    // Two of the nine rows fall below the baseline, so a mistaken ascent shows up in bitmap_top.
    options.ascent = 7;
    const formats::ExportResult result = formats::ExportFont(document, ExportFormat::Bdf, options);
    ASSERT_FALSE(result.refusal);
    WriteText(folder / "font.bdf", result.bytes);
    const Face face = OpenFace(freetype, folder / "font.bdf");
    ASSERT_TRUE(face);
    ExpectGlyphsAsFreeTypeSees(face.get(), document, options.map, 7, FT_PIXEL_MODE_GRAY4,
                               Grey4Pixel, Same);
}

INSTANTIATE_TEST_SUITE_P(Maps, ExportBdfFreeTypeTest,
                         ::testing::Values(MapCase{"UnicodeRange", false},
                                           MapCase{"Cp1251Bytes", true}),
                         [](const auto& row) { return row.param.name; });

class ExportBdf1PcfTest : public ::testing::TestWithParam<int> {};

TEST_P(ExportBdf1PcfTest, BdftopcfAcceptsItAndInkIsFromTheThreshold) {
    ScratchFolder folder;
    FreeTypeLibrary freetype;
    const FontDocument document = SpacedFont(GlyphTableSlots, 11);
    ExportOptions options;
    options.map = charmap::DefaultMap();
    options.ascent = 8;
    options.threshold = static_cast<std::uint8_t>(GetParam());
    const formats::ExportResult result = formats::ExportFont(document, ExportFormat::Bdf1, options);
    ASSERT_FALSE(result.refusal);
    WriteText(folder / "font.bdf", result.bytes);
    const CliRun converted =
        RunProgram(folder, {ZARNIK_BDFTOPCF, "-o", (folder / "font.pcf").string(),
                            (folder / "font.bdf").string()});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    // Warnings count as failures too, even when the conversion succeeds.
    EXPECT_EQ(converted.err, "");
    const Face face = OpenFace(freetype, folder / "font.pcf");
    ASSERT_TRUE(face);
    ExpectGlyphsAsFreeTypeSees(face.get(), document, options.map, 8, FT_PIXEL_MODE_MONO, MonoPixel,
                               [&options](std::uint8_t intensity) -> std::uint8_t {
                                   // The threshold itself is ink: at 8, intensity 7 is blank and 8
                                   // is set.
                                   return intensity >= options.threshold ? 1 : 0;
                               });
}

// 1 turns every nonzero intensity into ink, 15 keeps only the darkest, and 8 splits the sixteen
// levels in half.
INSTANTIATE_TEST_SUITE_P(Thresholds, ExportBdf1PcfTest, ::testing::Values(1, 8, 15),
                         [](const auto& row) { return "Threshold" + std::to_string(row.param); });

} // namespace

} // namespace zarnik::testing
