/*
 * Checks putting a new glyph into one slot of a loaded document. An accepted replacement must
 * change that slot alone, and may bring a new height only where no other glyph is left at the old
 * one. A refused one must leave the header and all glyphs equal to a copy taken before the call.
 */
#include "LoadFixture.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

TEST(ReplaceGlyphTest, ReplacesOneSlotAndKeepsEverythingElse) {
    LoadedBytes load(PatternFont(20, 4));
    ASSERT_TRUE(load.loaded);
    const FontDocument before = load.document;
    const GlyphRecord replacement = PatternGlyph(99, 7, 4, 4);

    ASSERT_TRUE(load.document.ReplaceGlyph(5, replacement, 4));
    EXPECT_EQ(load.document.GlyphCount(), 20);
    EXPECT_EQ(load.document.Header(), before.Header());
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(load.document.Glyph(i), i == 5 ? replacement : before.Glyph(i)) << "glyph " << i;
    }
}

// The new glyph has 9 rows in a font of height 4. With a single slot no other glyph contradicts
// it, so the header follows.
TEST(ReplaceGlyphTest, OnlyGlyphMayChangeTheFontHeight) {
    LoadedBytes load(PatternFont(1, 4));
    ASSERT_TRUE(load.document.ReplaceGlyph(0, PatternGlyph(1, 3, 2, 9), 9));
    EXPECT_EQ(load.document.Header().Height, 9);
}

struct RefusedCase {
    const char* name;
    int index;
    GlyphRecord glyph;
    std::int32_t height;
    friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }
};

class RefusedReplaceTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReplaceTest, LeavesTheDocumentUntouched) {
    LoadedBytes load(PatternFont(3, 4));
    const FontDocument before = load.document;
    EXPECT_FALSE(load.document.ReplaceGlyph(GetParam().index, GetParam().glyph, GetParam().height));
    EXPECT_EQ(load.document.Header(), before.Header());
    EXPECT_EQ(load.document.Glyphs(), before.Glyphs());
}

// Indexes count from 0, so 3 is one past the end of a three-glyph font. The short glyph has 3
// bytes for 1 * 4, and in the last row the two remaining glyphs still have 4 rows, not 5.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedReplaceTest,
    ::testing::Values(RefusedCase{"IndexPastTheLastGlyph", 3, PatternGlyph(1, 2, 1, 4), 4},
                      RefusedCase{"NegativeIndex", -1, PatternGlyph(1, 2, 1, 4), 4},
                      RefusedCase{"PixelsShorterThanTheRows", 0, {2, 1, 0, 0, {1, 2, 3}}, 4},
                      RefusedCase{"HeightOtherGlyphsDoNotHave", 0, PatternGlyph(1, 2, 1, 5), 5}),
    CaseName{});

} // namespace
} // namespace zarnik::testing
