/*
 * Checks that a document can be built in memory from a header and a list of glyph records. One
 * test saves such a document and compares the file and the log with known ones. The parameterized
 * test offers records that must be refused and compares the document with a copy taken beforehand.
 */
#include "LoadFixture.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

// At height 2 the first glyph needs 3 * 2 = 6 pixel bytes and the second 1 * 2 = 2, which is what
// they carry.
TEST(NewFontTest, BuiltFontSavesAsTheFileOfItsGlyphs) {
    FontDocument document;
    ASSERT_TRUE(
        document.NewFont({2, 5, 0, 0, 0}, {{5, 3, 1, 1, {0x0F, 0xFF, 0x00, 0xF8, 0x08, 0xF0}},
                                           {1, 1, 0, 2, {0xF0, 0x70}}}));
    ScratchFolder folder;
    MemoryStructureLog log;
    ASSERT_TRUE(document.SaveFont(folder / "new.fnt", log).Done());
    EXPECT_EQ(ReadFileBytes(folder / "new.fnt"), TwoGlyphFont());
    EXPECT_EQ(log.Lines(), ReadLines(FontTestData("two-glyph.save.log")));
}

struct RefusedCase {
    const char* name;
    FontHeader header;
    std::vector<GlyphRecord> glyphs;
    friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }
};

class RefusedNewFontTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedNewFontTest, LeavesTheDocumentUntouched) {
    LoadedBytes load(PatternFont(3, 4));
    const FontDocument before = load.document;
    EXPECT_FALSE(load.document.NewFont(GetParam().header, GetParam().glyphs));
    EXPECT_EQ(load.document.Header(), before.Header());
    EXPECT_EQ(load.document.Glyphs(), before.Glyphs());
}

// The 1 x 1 glyphs of the first row fit height 1, so only their number is wrong. With height 0 and
// WidthBytes -1 the pixel size comes to 0 and matches the empty pixels, so the sign needs a check
// of its own. The last row's second glyph has 3 bytes where 1 * 4 are needed, and follows a good
// one.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedNewFontTest,
    ::testing::Values(RefusedCase{"MoreGlyphsThanSlots",
                                  {1, 0, 0, 0, 0},
                                  std::vector<GlyphRecord>(GlyphTableSlots + 1,
                                                           GlyphRecord{1, 1, 0, 0, {0}})},
                      RefusedCase{"NegativeHeight", {-1, 0, 0, 0, 0}, {}},
                      RefusedCase{"NegativeWidthBytes", {0, 0, 0, 0, 0}, {{1, -1, 0, 0, {}}}},
                      RefusedCase{"PixelsShorterThanTheRows",
                                  {4, 0, 0, 0, 0},
                                  {PatternGlyph(1, 2, 1, 4), {2, 1, 0, 0, {1, 2, 3}}}}),
    CaseName{});

} // namespace
} // namespace zarnik::testing
