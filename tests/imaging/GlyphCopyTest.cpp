/*
 * Checks replacing one glyph of a font with a drawn symbol, both through CopyIntoGlyph, which
 * writes to the document, and through PrepareGlyphCopy, which only returns the glyph. SymbolRaster
 * supplies a symbol of chosen size and ThreeGlyphFont a document whose glyphs differ in spacing.
 * The refusal table fixes the order of the checks: font loaded, then height, then slot, with the
 * document unchanged after a refusal. The remaining tests confirm that a copy takes the symbol's
 * pixels but keeps the spacing of the slot.
 */
#include "GlyphCopy.hpp"
#include "CaseName.hpp"
#include "FontBytes.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

// A test symbol of fixed measures, inked in its left column, counting its measures.
class SymbolRaster final : public TestSymbolRaster {
public:
    SymbolRaster(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

    std::int32_t TextWidth(const std::string&) override { return width_; }
    std::int32_t TextHeight(const std::string&) override {
        // The count tells a refusal made before measuring from one made after it.
        ++heightMeasures;
        return height_;
    }
    // With a width of 3, columns 0 and 1 pack to 0xF0 and columns 2 and 3 to 0x00, which gives the
    // rows of SymbolPixels.
    std::uint32_t PixelColor(std::int32_t x, std::int32_t) override {
        return x == 0 ? 0x00FFFFFFU : 0U;
    }

    int heightMeasures = 0;

private:
    std::int32_t width_;
    std::int32_t height_;
};

constexpr std::int32_t FontHeight = 4;

// The symbol's 3 x 4 pixels: the left column inked, in two bytes a row.
const std::vector<std::uint8_t> SymbolPixels{0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00};

// Three glyphs, each with spacing of its own.
FontDocument ThreeGlyphFont() {
    std::vector<GlyphRecord> glyphs;
    // Slot n - 1 gets the spacing -n and 10 + n, so slots 0, 1 and 2 hold -1/11, -2/12 and -3/13,
    // and a mix-up of slots is visible in the spacing alone.
    for (int n = 1; n <= 3; ++n) {
        GlyphRecord glyph = PatternGlyph(n, 5, 3, FontHeight);
        glyph.SpaceLeft = -n;
        glyph.SpaceRight = 10 + n;
        glyphs.push_back(glyph);
    }
    FontDocument document;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(document.NewFont({FontHeight, 9, 1, 2, 3}, std::move(glyphs)));
    return document;
}

struct RefusalCase {
    const char* name;
    bool fontLoaded;
    std::int32_t symbolHeight;
    int index;
    GlyphCopyOutcome outcome;
    // Whether the symbol was measured before the refusal.
    bool measured;
    friend void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }
};

class GlyphCopyRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GlyphCopyRefusalTest, ChangesNothingAndSaysWhichCheckFailed) {
    const RefusalCase& row = GetParam();
    // A default-constructed document is the state with no font loaded.
    FontDocument document = row.fontLoaded ? ThreeGlyphFont() : FontDocument{};
    const std::vector<GlyphRecord> before = document.Glyphs();
    SymbolRaster raster(3, row.symbolHeight);

    const GlyphCopy copy = CopyIntoGlyph(document, row.index, raster, "A");

    EXPECT_EQ(copy.outcome, row.outcome);
    EXPECT_EQ(raster.heightMeasures > 0, row.measured);
    // A refusal for want of a font comes before measuring, so measuredHeight is compared only
    // where a height was taken.
    if (row.measured) {
        EXPECT_EQ(copy.measuredHeight, row.symbolHeight);
    }
    EXPECT_EQ(document.Glyphs(), before);
}

// Slot 3 is one past the last of three glyphs. HeightBeforeTheSlot fails both checks at once, with
// a height of 6 against 4 and slot 7 of 3, so its outcome shows which check runs first.
INSTANTIATE_TEST_SUITE_P(
    Checks, GlyphCopyRefusalTest,
    ::testing::Values(
        RefusalCase{"NoFontLoaded", false, FontHeight, 0, GlyphCopyOutcome::NoFontLoaded, false},
        RefusalCase{"SymbolOnePixelHigher", true, FontHeight + 1, 0,
                    GlyphCopyOutcome::HeightDiffers, true},
        RefusalCase{"SymbolOnePixelLower", true, FontHeight - 1, 0, GlyphCopyOutcome::HeightDiffers,
                    true},
        RefusalCase{"SlotAfterTheLastGlyph", true, FontHeight, 3, GlyphCopyOutcome::SlotEmpty,
                    true},
        RefusalCase{"NegativeSlot", true, FontHeight, -1, GlyphCopyOutcome::SlotEmpty, true},
        // The height is told before the slot, as the editor shows it before ignoring a blank cell.
        RefusalCase{"HeightBeforeTheSlot", true, FontHeight + 2, 7, GlyphCopyOutcome::HeightDiffers,
                    true}),
    CaseName{});

TEST(GlyphCopyTest, CopiedGlyphKeepsTheSpacingOfTheOneItReplaces) {
    FontDocument document = ThreeGlyphFont();
    // A full copy taken before the change, so that the neighbours and the header can be compared
    // with their old values.
    const FontDocument before = document;
    SymbolRaster raster(3, FontHeight);

    const GlyphCopy copy = CopyIntoGlyph(document, 1, raster, "A");

    ASSERT_EQ(copy.outcome, GlyphCopyOutcome::Copied);
    // Width 3 in 2 bytes a row comes from the symbol, while -2 and 12 are the spacing
    // ThreeGlyphFont gave slot 1.
    const GlyphRecord expected{3, 2, -2, 12, SymbolPixels};
    EXPECT_EQ(document.Glyph(1), expected);
    EXPECT_EQ(document.Glyph(0), before.Glyph(0));
    EXPECT_EQ(document.Glyph(2), before.Glyph(2));
    EXPECT_EQ(document.Header(), before.Header());
}

TEST(GlyphCopyTest, PreparedCopyHoldsTheGlyphAndLeavesTheDocumentAlone) {
    const FontDocument document = ThreeGlyphFont();
    SymbolRaster raster(3, FontHeight);

    const GlyphCopy copy = PrepareGlyphCopy(document, 2, raster, "A");

    ASSERT_EQ(copy.outcome, GlyphCopyOutcome::Copied);
    EXPECT_EQ(copy.glyph, (GlyphRecord{3, 2, -3, 13, SymbolPixels}));
    // The document is compared with a font built afresh by the same function, which relies on
    // ThreeGlyphFont giving the same glyphs on every call.
    EXPECT_EQ(document.Glyphs(), ThreeGlyphFont().Glyphs());
}

} // namespace
} // namespace zarnik::testing
