// Hand-written BDF fonts, small enough that every pixel and every number of the result is known.
#include "BdfReader.hpp"
#include "CaseName.hpp"
#include "ImportTestSupport.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

using formats::ImportFontFromBytes;
using formats::ImportOptions;

// One glyph "A" of four pixels a row at the given depth; its rows are 0, max/3, 2max/3 and max
// levels from left to right, in the depth's own hex.
struct DepthCase {
    std::string name;
    std::string bdf;
    std::vector<std::string> expected;
};

std::string DepthFont(const std::string& sizeLine, const std::string& extraProperty,
                      const std::vector<std::string>& rows) {
    std::string bdf = "STARTFONT 2.3\nFONT test\n" + sizeLine +
                      "\nFONTBOUNDINGBOX 4 2 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 2\n"
                      "FONT_DESCENT 0\n" +
                      extraProperty +
                      "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\n"
                      "SWIDTH 500 0\nDWIDTH 5 0\nBBX 4 2 0 0\nBITMAP\n";
    for (const std::string& row : rows) {
        bdf += row + "\n";
    }
    return bdf + "ENDCHAR\nENDFONT\n";
}

const DepthCase DepthCases[] = {
    // 1 bit: 1010 0101 -> A0 50.
    {"OneBit", DepthFont("SIZE 2 75 75", "", {"A0", "50"}), {"F0F0", "0F0F"}},
    {"TwoBits", DepthFont("SIZE 2 75 75 2", "", {"1B", "E4"}), {"05AF", "FA50"}},
    {"FourBits", DepthFont("SIZE 2 75 75 4", "", {"05AF", "1234"}), {"05AF", "1234"}},
    // 8 bits: 0, 17 (one step), 128 (7.53 -> 8), 255.
    {"EightBits", DepthFont("SIZE 2 75 75 8", "", {"001180FF", "FF7F0100"}), {"018F", "F700"}},
    // The depth as a property, when SIZE has three fields.
    {"DepthAsProperty",
     DepthFont("SIZE 2 75 75", "BITS_PER_PIXEL 2\n", {"1B", "E4"}),
     {"05AF", "FA50"}},
    // Bits past the box at the end of a row are padding.
    {"OneBitPadding", DepthFont("SIZE 2 75 75", "", {"AF", "5F"}), {"F0F0", "0F0F"}},
};

class BdfDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BdfDepth, GreysBecomeFourBitLevels) {
    const DepthCase& row = GetParam();
    ImportOptions options;
    options.map = MapOf("A");
    const formats::ImportResult result = ImportFontFromBytes(BytesOf(row.bdf), options);
    ASSERT_TRUE(result.font) << static_cast<int>(result.outcome.code);
    ASSERT_EQ(result.font->glyphs.size(), 1u);
    EXPECT_EQ(Picture(result.font->glyphs[0], 2, true), row.expected);
    EXPECT_EQ(result.font->glyphs[0].WidthBytes, 2);
    EXPECT_EQ(result.font->glyphs[0].SpaceRight, 1);
}

INSTANTIATE_TEST_SUITE_P(Depths, BdfDepth, ::testing::ValuesIn(DepthCases), CaseName{});

// Glyphs that reach left of the origin and below the baseline, and one whose box is smaller than
// the cell, placed on the baseline: ascent 3, descent 2.
constexpr std::string_view OffsetFont = R"(STARTFONT 2.1
COMMENT negative offsets
FONT offsets
SIZE 5 75 75
FONTBOUNDINGBOX 4 5 -1 -2
STARTPROPERTIES 4
FONT_ASCENT 3
FONT_DESCENT 2
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 3
STARTCHAR j
ENCODING 106
SWIDTH 600 0
DWIDTH 3 0
BBX 2 4 -1 -2
BITMAP
40
40
40
80
ENDCHAR
STARTCHAR period
ENCODING 46
DWIDTH 2 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
STARTCHAR space
ENCODING 32
DWIDTH 4 0
BBX 0 0 0 0
BITMAP
ENDCHAR
ENDFONT
)";

TEST(BdfOffsets, GlyphsStandOnTheBaselineWithTheirAdvance) {
    ImportOptions options;
    options.map = MapOf("j.x");
    const formats::ImportResult result = ImportFontFromBytes(BytesOf(OffsetFont), options);
    ASSERT_TRUE(result.font);
    const formats::ImportedFont& font = *result.font;
    EXPECT_EQ(font.header, (FontHeader{5, 4, 0, 0, 0}));
    ASSERT_EQ(font.glyphs.size(), 3u);

    const GlyphRecord& j = font.glyphs[0];
    EXPECT_EQ(j.WidthPixels, 2);
    EXPECT_EQ(j.WidthBytes, 1);
    EXPECT_EQ(j.SpaceLeft, -1);
    EXPECT_EQ(j.SpaceRight, 2);
    EXPECT_EQ(Picture(j, 5), (std::vector<std::string>{"..", ".#", ".#", ".#", "#."}));

    const GlyphRecord& period = font.glyphs[1];
    EXPECT_EQ(period.SpaceRight, 1);
    EXPECT_EQ(Picture(period, 5), (std::vector<std::string>{".", ".", "#", ".", "."}));

    // "x" is missing: a blank of the space's advance, reported.
    const GlyphRecord& x = font.glyphs[2];
    EXPECT_EQ(x.WidthPixels, 4);
    EXPECT_EQ(x.Pixels, PixelBytes(std::vector<std::uint8_t>(10, 0)));
    EXPECT_EQ(font.missingCount, 1u);
    EXPECT_EQ(font.firstMissing, std::vector<char32_t>{U'x'});
}

TEST(BdfOffsets, InkBeyondTheFontsAscentWidensTheCell) {
    std::string bdf(OffsetFont);
    bdf.replace(bdf.find("FONT_ASCENT 3"), 13, "FONT_ASCENT 1");
    ImportOptions options;
    options.map = MapOf("j");
    const formats::ImportResult result = ImportFontFromBytes(BytesOf(bdf), options);
    ASSERT_TRUE(result.font);
    // The j's top row lies 2 rows above the baseline: no ink is cut.
    EXPECT_EQ(result.font->header.Height, 4);
    EXPECT_EQ(Picture(result.font->glyphs[0], 4),
              (std::vector<std::string>{".#", ".#", ".#", "#."}));
}

// What our own export writes: the file gives the header, its map and its glyphs in order back.
constexpr std::string_view OwnExport = R"(STARTFONT 2.3
FONT zarnik
SIZE 3 75 75 4
FONTBOUNDINGBOX 3 3 -1 -1
STARTPROPERTIES 9
FONT_ASCENT 2
FONT_DESCENT 1
PIXEL_SIZE 3
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
BITS_PER_PIXEL 4
ZARNIK_HEADER "7 1 -2 3"
ZARNIK_MAP "U+0042,U+0041,U+0020"
ENDPROPERTIES
CHARS 3
STARTCHAR uni0042
ENCODING 66
SWIDTH 1000 0
DWIDTH 3 0
BBX 3 3 -1 -1
BITMAP
F800
0F00
00F0
ENDCHAR
STARTCHAR uni0041
ENCODING 65
SWIDTH 333 0
DWIDTH 1 0
BBX 1 3 0 -1
BITMAP
10
20
30
ENDCHAR
STARTCHAR uni0020
ENCODING 32
SWIDTH 1333 0
DWIDTH 4 0
BBX 0 3 2 -1
BITMAP



ENDCHAR
ENDFONT
)";

TEST(BdfOwnExport, ComesBackWithItsHeaderMapAndGlyphOrder) {
    const formats::ImportResult result = ImportFontFromBytes(BytesOf(OwnExport), {});
    ASSERT_TRUE(result.font);
    const formats::ImportedFont& font = *result.font;
    EXPECT_EQ(font.header, (FontHeader{3, 7, 1, -2, 3}));
    EXPECT_EQ(font.map.characters, (std::vector<char32_t>{U'B', U'A', U' '}));
    ASSERT_EQ(font.glyphs.size(), 3u);
    EXPECT_EQ(font.glyphs[0], (GlyphRecord{3, 2, -1, 1, {0xF8, 0x00, 0x0F, 0x00, 0x00, 0xF0}}));
    EXPECT_EQ(font.glyphs[1], (GlyphRecord{1, 1, 0, 0, {0x10, 0x20, 0x30}}));
    EXPECT_EQ(font.glyphs[2], (GlyphRecord{0, 0, 2, 2, {}}));
    EXPECT_EQ(font.missingCount, 0u);
}

TEST(BdfOwnExport, AMapGivenLooksTheCharactersUp) {
    ImportOptions options;
    options.map = MapOf("AB");
    const formats::ImportResult result = ImportFontFromBytes(BytesOf(OwnExport), options);
    ASSERT_TRUE(result.font);
    ASSERT_EQ(result.font->glyphs.size(), 2u);
    EXPECT_EQ(result.font->glyphs[0].Pixels, (PixelBytes{0x10, 0x20, 0x30}));
    EXPECT_EQ(result.font->glyphs[1].WidthPixels, 3);
    // The header still comes from the file's own properties.
    EXPECT_EQ(result.font->header, (FontHeader{3, 7, 1, -2, 3}));
}

// An 8-bit code page font is looked up by its bytes: "я" is 0xFF of cp1251 and 0xD1 of KOI8-R.
TEST(BdfCharset, CharactersAreLookedUpInTheSourcesCodePage) {
    const auto font = [](std::string_view registry, std::string_view encoding, int code) {
        return "STARTFONT 2.1\nSIZE 1 75 75\nFONTBOUNDINGBOX 1 1 0 0\nSTARTPROPERTIES 4\n"
               "FONT_ASCENT 1\nFONT_DESCENT 0\nCHARSET_REGISTRY \"" +
               std::string(registry) + "\"\nCHARSET_ENCODING \"" + std::string(encoding) +
               "\"\nENDPROPERTIES\nCHARS 1\nSTARTCHAR ya\nENCODING " + std::to_string(code) +
               "\nDWIDTH 1 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n";
    };
    for (const auto& [registry, encoding, code] :
         {std::tuple{"MICROSOFT", "CP1251", 0xFF}, std::tuple{"KOI8", "R", 0xD1},
          std::tuple{"ISO8859", "5", 0xEF}, std::tuple{"ISO10646", "1", 0x44F}}) {
        ImportOptions options;
        options.map = MapOf("я");
        const std::string bdf = font(registry, encoding, code);
        const formats::ImportResult result = ImportFontFromBytes(BytesOf(bdf), options);
        ASSERT_TRUE(result.font) << registry;
        EXPECT_EQ(result.font->missingCount, 0u) << registry;
        EXPECT_EQ(result.font->glyphs[0].Pixels, PixelBytes{0xF0}) << registry;
    }
}

} // namespace
} // namespace zarnik::testing
