// The edges of what each format takes: how the map fits the font, the limits of the 8-bit
// formats, the options' ranges, the threshold, and the default baseline.
#include "CaseName.hpp"
#include "ExportTestSupport.hpp"
#include "FontExport.hpp"
#include "GlyphPixels.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

namespace zarnik::testing {

namespace {

using formats::ExportFormat;
using formats::ExportOptions;
using formats::ExportRefusalKind;

// The count must be at least 1, since the text is built from the last character. Latin(10) covers
// 'A' to 'J', and Latin(1) gives a range whose two ends are the same.
charmap::CharacterMap Latin(int count) {
    charmap::CharacterMap map;
    for (int i = 0; i < count; ++i) {
        map.characters.push_back(U'A' + static_cast<char32_t>(i));
    }
    map.text = "U+0041-" + charmap::CodePointName(map.characters.back());
    return map;
}

// count glyphs of Height height, one of them (glyphIndex) changed by change.
FontDocument FontWith(int count, std::int32_t height,
                      const std::function<void(GlyphRecord&)>& change = {}, int glyphIndex = 0) {
    std::vector<GlyphRecord> glyphs;
    for (int i = 0; i < count; ++i) {
        glyphs.push_back(InkedGlyph(i, 3, height, 0, 1));
        // An empty change is skipped, as calling an empty std::function throws. A change may
        // replace the whole glyph, but it must keep the font's height, or the pixel bytes no
        // longer match the header. A glyphIndex outside the font changes nothing.
        if (change && i == glyphIndex) {
            change(glyphs.back());
        }
    }
    return DocumentOf({height, 3, 0, 0, 0}, std::move(glyphs));
}

// Three glyphs of no width, as many rows high as asked, holding no byte.
FontDocument EmptyGlyphs(std::int32_t height) {
    // With zero bytes per row the pixel data stays empty whatever the height, so a font of 1 << 30
    // rows costs no memory here, while an exporter that writes something for each row would
    // produce gigabytes.
    return DocumentOf({height, 0, 0, 0, 0},
                      std::vector<GlyphRecord>(3, GlyphRecord{0, 0, 1, 1, {}}));
}

GlyphRecord FullGlyph(std::int32_t width, std::int32_t height, std::int32_t spaceLeft,
                      std::int32_t spaceRight) {
    // Two pixels share a byte, so the width is rounded up: 255 pixels take 128 bytes per row, and
    // 256 take 128 as well.
    GlyphRecord glyph{width, (width + 1) / 2, spaceLeft, spaceRight, {}};
    glyph.Pixels.assign(static_cast<std::size_t>(glyph.WidthBytes * height), 0xFF);
    // Filling with 0xFF also inks the spare half byte at the end of each odd row. Clearing the
    // pixel at x = width, one past the glyph's edge, leaves ink only inside the glyph.
    if (width % 2 == 1) {
        for (std::int32_t y = 0; y < height; ++y) {
            SetGlyphPixel(glyph, width, y, 0);
        }
    }
    return glyph;
}

// One row of the table: a font, the changes to the default options, and either the expected
// refusal or the expected counts. The defaults let a refusal row end after its kind, or after the
// glyph it blames.
struct EdgeCase {
    std::string name;
    // A function rather than a document, so the font is built when its test runs and not when the
    // table is registered.
    std::function<FontDocument()> font;
    ExportFormat format;
    std::function<void(ExportOptions&)> options = {};
    // Empty means that the export must succeed. The two counts below are compared only then, so
    // they have no effect in a row that expects a refusal.
    std::optional<ExportRefusalKind> refusal = {};
    // Stays -1 where the refusal concerns the font or the options as a whole, such as its height
    // or the ascent; in this table only GlyphTooLarge names a glyph.
    int refusedGlyph = -1;
    std::size_t unusedCharacters = 0;
    // Depends on the format as well as the map: for 30 glyphs and 10 characters the table expects
    // 20 from BDF and GFX, but 0 from PNG, which keeps them all.
    std::size_t glyphsWithoutCode = 0;
};

// gtest finds this through the namespace of EdgeCase, so it has to stay beside the struct. Without
// it a failure would show the raw bytes of the row instead of its name.
void PrintTo(const EdgeCase& row, std::ostream* out) {
    *out << row.name;
}

class ExportEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ExportEdgeTest, ExportsOrRefusesAndCounts) {
    const EdgeCase& row = GetParam();
    const FontDocument document = row.font();
    ExportOptions options;
    // The default map goes in before the row's own changes, so a row may replace it and a row
    // without changes still has a usable map.
    options.map = charmap::DefaultMap();
    if (row.options) {
        row.options(options);
    }
    const formats::ExportResult result = formats::ExportFont(document, row.format, options);
    if (row.refusal) {
        // ASSERT stops the test here, since the next lines dereference the refusal. A refused
        // export must also leave its bytes empty, so no partial output reaches a caller.
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(result.refusal->kind, *row.refusal);
        EXPECT_EQ(result.refusal->glyph, row.refusedGlyph);
        EXPECT_TRUE(result.bytes.empty());
        return;
    }
    // The streamed message is evaluated only when the assertion fails, which is exactly when a
    // refusal exists to be read.
    ASSERT_FALSE(result.refusal) << static_cast<int>(result.refusal->kind);
    EXPECT_FALSE(result.bytes.empty());
    EXPECT_EQ(result.unusedCharacters, row.unusedCharacters);
    EXPECT_EQ(result.glyphsWithoutCode, row.glyphsWithoutCode);
}

// The widths are captured by value because the returned function outlives this call. The height is
// fixed at 8, so it only suits fonts made with FontWith(count, 8).
const auto Tall = [](std::int32_t width, std::int32_t left, std::int32_t right) {
    return [=](GlyphRecord& glyph) { glyph = FullGlyph(width, 8, left, right); };
};

// The default map has 223 slots, as the row without glyphs shows, so 10 glyphs leave 213 unused, 5
// leave 218, 3 leave 220 and 2 leave 221. Rows at a limit come in pairs that differ by one and
// keep other values in range: the 256-pixel box has a right space of -1, so its advance is still
// 255 and only the width is too large. Likewise 200 + 55 gives an LVGL advance of 255, which is
// taken, and 200 + 56 is refused.
INSTANTIATE_TEST_SUITE_P(
    Edges, ExportEdgeTest,
    ::testing::Values(
        // The map against the font.
        EdgeCase{"MapLongerThanFontBdf",
                 [] { return FontWith(10, 8); },
                 ExportFormat::Bdf,
                 {},
                 {},
                 -1,
                 213,
                 0},
        EdgeCase{"MapLongerThanFontLvgl",
                 [] { return FontWith(10, 8); },
                 ExportFormat::Lvgl,
                 {},
                 {},
                 -1,
                 213,
                 0},
        EdgeCase{"MapShorterThanFontBdfUnencoded",
                 [] { return FontWith(30, 8); },
                 ExportFormat::Bdf,
                 [](ExportOptions& o) { o.map = Latin(10); },
                 {},
                 -1,
                 0,
                 20},
        EdgeCase{"MapShorterThanFontGfxLeftOut",
                 [] { return FontWith(30, 8); },
                 ExportFormat::Gfx,
                 [](ExportOptions& o) { o.map = Latin(10); },
                 {},
                 -1,
                 0,
                 20},
        EdgeCase{"MapShorterThanFontPngKeepsAll",
                 [] { return FontWith(30, 8); },
                 ExportFormat::Png,
                 [](ExportOptions& o) { o.map = Latin(10); },
                 {},
                 -1,
                 0,
                 0},
        EdgeCase{"Cp1251ByteWithoutCharacterInGfx",
                 [] { return FontWith(223, 8); },
                 ExportFormat::Gfx,
                 {},
                 {},
                 -1,
                 0,
                 0},
        EdgeCase{"Cp1251ByteWithoutCharacterLeftOutOfLvgl",
                 [] { return FontWith(223, 8); },
                 ExportFormat::Lvgl,
                 {},
                 {},
                 -1,
                 0,
                 1},
        EdgeCase{"NoCharacterForAnyGlyphGfx", [] { return FontWith(3, 8); }, ExportFormat::Gfx,
                 [](ExportOptions& o) { o.map = charmap::CharacterMap{}; },
                 ExportRefusalKind::NoGlyphToExport},
        EdgeCase{"NoGlyphsC",
                 [] { return FontWith(0, 8); },
                 ExportFormat::C,
                 {},
                 ExportRefusalKind::NoGlyphToExport},
        EdgeCase{
            "NoGlyphsBdf", [] { return FontWith(0, 8); }, ExportFormat::Bdf, {}, {}, -1, 223, 0},
        // The 8-bit fields of GFX and LVGL.
        EdgeCase{"GfxBox255Wide",
                 [] { return FontWith(5, 8, Tall(255, 0, 0), 2); },
                 ExportFormat::Gfx,
                 {},
                 {},
                 -1,
                 218,
                 0},
        EdgeCase{"GfxBox256WideRefused",
                 [] { return FontWith(5, 8, Tall(256, 0, -1), 2); },
                 ExportFormat::Gfx,
                 {},
                 ExportRefusalKind::GlyphTooLarge,
                 2},
        EdgeCase{"GfxNegativeAdvanceRefused",
                 [] { return FontWith(5, 8, Tall(2, 0, -3), 4); },
                 ExportFormat::Gfx,
                 {},
                 ExportRefusalKind::GlyphTooLarge,
                 4},
        EdgeCase{"GfxOffsetMinus128",
                 [] { return FontWith(5, 8, Tall(2, -128, 200), 1); },
                 ExportFormat::Gfx,
                 {},
                 {},
                 -1,
                 218,
                 0},
        EdgeCase{"GfxOffsetMinus129Refused",
                 [] { return FontWith(5, 8, Tall(2, -129, 200), 1); },
                 ExportFormat::Gfx,
                 {},
                 ExportRefusalKind::GlyphTooLarge,
                 1},
        EdgeCase{"GfxHeight255",
                 [] { return FontWith(2, 255); },
                 ExportFormat::Gfx,
                 [](ExportOptions& o) { o.ascent = 100; },
                 {},
                 -1,
                 221,
                 0},
        EdgeCase{"GfxHeight256Refused", [] { return FontWith(2, 256); }, ExportFormat::Gfx,
                 [](ExportOptions& o) { o.ascent = 100; }, ExportRefusalKind::HeightTooLarge},
        EdgeCase{"LvglAdvance255",
                 [] { return FontWith(5, 8, Tall(200, 0, 55), 3); },
                 ExportFormat::Lvgl,
                 {},
                 {},
                 -1,
                 218,
                 0},
        EdgeCase{"LvglAdvance256Refused",
                 [] { return FontWith(5, 8, Tall(200, 0, 56), 3); },
                 ExportFormat::Lvgl,
                 {},
                 ExportRefusalKind::GlyphTooLarge,
                 3},
        EdgeCase{"BdfAdvanceAt32BitMaximum",
                 [] { return FontWith(5, 8, Tall(2, INT32_MAX - 2, 0), 3); },
                 ExportFormat::Bdf,
                 {},
                 {},
                 -1,
                 218,
                 0},
        EdgeCase{"BdfAdvanceBeyond32BitsRefused",
                 [] { return FontWith(5, 8, Tall(2, INT32_MAX - 2, 1), 3); },
                 ExportFormat::Bdf1,
                 {},
                 ExportRefusalKind::GlyphTooLarge,
                 3},
        EdgeCase{"BdfTakesAnySize",
                 [] {
                     // Tall cannot be used, as its glyphs have 8 rows. The advance is -500 + 1000
                     // - 600 = -100, so width, height, offset and advance all lie beyond what the
                     // 8-bit rows above accept, yet BDF has to take the glyph.
                     return FontWith(
                         5, 300, [](GlyphRecord& g) { g = FullGlyph(1000, 300, -500, -600); }, 3);
                 },
                 ExportFormat::Bdf,
                 {},
                 {},
                 -1,
                 218,
                 0},
        // A font of empty glyphs a billion rows high makes gigabytes of rows and pixels.
        EdgeCase{"BdfOfBillionRowsRefused",
                 [] { return EmptyGlyphs(1 << 30); },
                 ExportFormat::Bdf,
                 {},
                 ExportRefusalKind::OutputTooLarge},
        EdgeCase{"PngOfBillionRowsRefused",
                 [] { return EmptyGlyphs(1 << 30); },
                 ExportFormat::Png,
                 {},
                 ExportRefusalKind::OutputTooLarge},
        EdgeCase{"LvglOfBillionRowsRefused",
                 [] { return EmptyGlyphs(1 << 30); },
                 ExportFormat::Lvgl,
                 {},
                 ExportRefusalKind::HeightTooLarge},
        EdgeCase{"COfBillionRowsIsSmall",
                 [] { return EmptyGlyphs(1 << 30); },
                 ExportFormat::C,
                 {},
                 {},
                 -1,
                 220,
                 0},
        // The options' ranges.
        EdgeCase{"AscentZero",
                 [] { return FontWith(3, 8); },
                 ExportFormat::Lvgl,
                 [](ExportOptions& o) { o.ascent = 0; },
                 {},
                 -1,
                 220,
                 0},
        EdgeCase{"AscentHeight",
                 [] { return FontWith(3, 8); },
                 ExportFormat::Lvgl,
                 [](ExportOptions& o) { o.ascent = 8; },
                 {},
                 -1,
                 220,
                 0},
        EdgeCase{"AscentBeyondHeight", [] { return FontWith(3, 8); }, ExportFormat::Bdf,
                 [](ExportOptions& o) { o.ascent = 9; }, ExportRefusalKind::AscentOutOfRange},
        EdgeCase{"AscentNegative", [] { return FontWith(3, 8); }, ExportFormat::Png,
                 [](ExportOptions& o) { o.ascent = -1; }, ExportRefusalKind::AscentOutOfRange},
        EdgeCase{"ThresholdZero", [] { return FontWith(3, 8); }, ExportFormat::Gfx,
                 [](ExportOptions& o) { o.threshold = 0; }, ExportRefusalKind::ThresholdOutOfRange},
        EdgeCase{"ThresholdSixteen", [] { return FontWith(3, 8); }, ExportFormat::Bdf1,
                 [](ExportOptions& o) { o.threshold = 16; },
                 ExportRefusalKind::ThresholdOutOfRange},
        EdgeCase{"NameKeyword", [] { return FontWith(3, 8); }, ExportFormat::C,
                 [](ExportOptions& o) { o.name = "int"; }, ExportRefusalKind::NameNotIdentifier},
        EdgeCase{"NameStartsWithDigit", [] { return FontWith(3, 8); }, ExportFormat::Lvgl,
                 [](ExportOptions& o) { o.name = "9px"; }, ExportRefusalKind::NameNotIdentifier},
        EdgeCase{"NameWithDash", [] { return FontWith(3, 8); }, ExportFormat::Gfx,
                 [](ExportOptions& o) { o.name = "my-font"; },
                 ExportRefusalKind::NameNotIdentifier}),
    CaseName{});

// Intensity runs from 0 to 15 and threshold from 1 to 15; ink is the expected outcome, true when
// the intensity is at least the threshold.
struct ThresholdCase {
    std::string name;
    std::uint8_t intensity;
    std::uint8_t threshold;
    bool ink;
};

class ExportThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(ExportThresholdTest, OnePixelIsInkFromTheThresholdOn) {
    const ThresholdCase& row = GetParam();
    // Three pixels need two bytes per row, so three rows make the six zero bytes; the spare half
    // byte of each row stays blank.
    GlyphRecord glyph{3, 2, 0, 0, {0, 0, 0, 0, 0, 0}};
    SetGlyphPixel(glyph, 1, 1, row.intensity);
    const FontDocument document = DocumentOf({3, 3, 0, 0, 0}, {glyph});
    ExportOptions options;
    // The single glyph needs a code, or the GFX export would be refused for having nothing to
    // export.
    options.map = Latin(1);
    options.threshold = row.threshold;
    // An ascent equal to the height puts the baseline just below the last row. The pixel in row 1
    // then has a yOffset of 1 - 3 = -2, and its column gives the xOffset of 1. Below the threshold
    // the box shrinks to nothing, but the advance of 3 remains.
    options.ascent = 3;
    const formats::ExportResult gfx = formats::ExportFont(document, ExportFormat::Gfx, options);
    ASSERT_FALSE(gfx.refusal);
    // {bitmapOffset, width, height, xAdvance, xOffset, yOffset}: the box of the one pixel.
    EXPECT_NE(gfx.bytes.find(row.ink ? "{0, 1, 1, 3, 1, -2}" : "{0, 0, 0, 3, 0, 0}"),
              std::string::npos)
        << gfx.bytes;
    const formats::ExportResult bdf = formats::ExportFont(document, ExportFormat::Bdf1, options);
    // BDF writes each row as hex with the leftmost pixel in the highest bit, padded to a full
    // byte. Only the middle pixel of row 1 is set, so 010 becomes 01000000, or 40.
    EXPECT_NE(bdf.bytes.find(row.ink ? "BITMAP\n00\n40\n00\n" : "BITMAP\n00\n00\n00\n"),
              std::string::npos)
        << bdf.bytes;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ExportThresholdTest,
                         ::testing::Values(ThresholdCase{"AtThreshold", 8, 8, true},
                                           ThresholdCase{"BelowThreshold", 7, 8, false},
                                           ThresholdCase{"LowestThresholdFaintest", 1, 1, true},
                                           ThresholdCase{"LowestThresholdGround", 0, 1, false},
                                           ThresholdCase{"HighestThresholdInk", 15, 15, true},
                                           ThresholdCase{"HighestThresholdBelow", 14, 15, false}),
                         CaseName{});

struct AscentCase {
    std::string name;
    // The lowest ink row of each glyph, none for a blank glyph.
    std::vector<std::optional<std::int32_t>> lowestInk;
    // Matched to the glyphs by position. The list may be shorter than lowestInk, in which case the
    // remaining glyphs have no character.
    std::vector<char32_t> characters;
    // The expected result counts rows above the baseline, so it is one more than the winning ink
    // row: row 8 gives 9.
    std::int32_t ascent;
};

class ExportDefaultAscentTest : public ::testing::TestWithParam<AscentCase> {};

TEST_P(ExportDefaultAscentTest, MapsDigitsAndCapitalsToTheirBaseline) {
    const AscentCase& row = GetParam();
    std::vector<GlyphRecord> glyphs;
    for (const auto& lowest : row.lowestInk) {
        // Two pixels fit in one byte, so the 12 zero bytes are 12 blank rows, matching the height
        // in the header below.
        GlyphRecord glyph{2, 1, 0, 0, PixelBytes(std::vector<std::uint8_t>(12, 0))};
        if (lowest) {
            // The lowest ink is given the faintest intensity and the top row the strongest. A
            // search that ignored faint pixels, or took the first inked row, would answer 1
            // instead. The two pixels sit in different columns, so neither overwrites the other
            // even when the lowest row is 0.
            SetGlyphPixel(glyph, 1, *lowest, 1);
            SetGlyphPixel(glyph, 0, 0, 15);
        }
        glyphs.push_back(glyph);
    }
    const FontDocument document = DocumentOf({12, 2, 0, 0, 0}, std::move(glyphs));
    charmap::CharacterMap map;
    map.characters = row.characters;
    EXPECT_EQ(formats::DefaultAscent(document, map), row.ascent);
}

// Digits and capitals vote with their lowest ink row. In the first row 8 wins by three to one and
// gives 9; in the tie, 8 and 9 have two votes each and the larger gives 10. Where only 'Z' may
// vote, its row 6 beats three glyphs reaching row 11 and gives 7. With no inked digit or capital
// the answer is the height, 12, even though 'a' has ink in row 5. In the last row two unmapped
// glyphs would outvote the first if they counted, giving 7 instead of 6.
INSTANTIATE_TEST_SUITE_P(
    Baselines, ExportDefaultAscentTest,
    ::testing::Values(
        AscentCase{"MostCommonAmongDigits", {8, 8, 9, 8}, {U'0', U'1', U'2', U'3'}, 9},
        AscentCase{"TieTakesTheLarger", {8, 9, 9, 8}, {U'A', U'B', U'C', U'D'}, 10},
        AscentCase{"LowercaseAndPunctuationIgnored", {11, 11, 11, 6}, {U'g', U'y', U',', U'Z'}, 7},
        AscentCase{"CyrillicCapitalsAndYo", {10, 10, 3}, {U'\u0410', U'\u0401', U'\u0430'}, 11},
        AscentCase{"BlankCapitalsDoNotVote", {std::nullopt, 4}, {U'A', U'B'}, 5},
        AscentCase{"NoneInkedIsHeight", {std::nullopt, 5}, {U'A', U'a'}, 12},
        AscentCase{"GlyphsBeyondTheMapIgnored", {5, 6, 6}, {U'A'}, 6}),
    CaseName{});

} // namespace

} // namespace zarnik::testing
