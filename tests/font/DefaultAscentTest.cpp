/*
 * Builds small fonts in memory and checks the ascent that DefaultAscent picks for them. A case
 * lists characters and foot rows side by side; the test turns each row into a glyph, puts the
 * glyphs into a new FontDocument and passes a lookup from glyph index to character. The expected
 * ascent is one more than the winning foot row.
 */
#include "DefaultAscent.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarnik {
namespace {

constexpr std::int32_t Height = 10;

// A glyph of two columns whose lowest ink is in that row; none for a blank glyph.
GlyphRecord GlyphWithFootOn(std::optional<int> row) {
    GlyphRecord glyph{2, 1, 0, 0, std::vector<std::uint8_t>(Height, 0)};
    // With one byte a row, the row number is also the index into Pixels. 0x01 inks only the right
    // pixel of the row.
    if (row) {
        glyph.Pixels[static_cast<std::size_t>(*row)] = 0x01;
    }
    return glyph;
}

struct AscentCase {
    const char* name;
    // Each glyph's character and the row of its foot.
    std::u32string characters;
    std::vector<std::optional<int>> feet;
    std::int32_t ascent;
    friend void PrintTo(const AscentCase& row, std::ostream* out) { *out << row.name; }
};

class DefaultAscentTest : public ::testing::TestWithParam<AscentCase> {};

TEST_P(DefaultAscentTest, IsTheMostCommonFootOfTheFlatFootedGlyphs) {
    const AscentCase& row = GetParam();
    std::vector<GlyphRecord> glyphs;
    for (const std::optional<int>& foot : row.feet) {
        glyphs.push_back(GlyphWithFootOn(foot));
    }
    FontDocument document;
    ASSERT_TRUE(document.NewFont({Height, 2, 0, 0, 0}, std::move(glyphs)));
    // The table writes ? for a glyph without a character. The index is not checked, so characters
    // must be as long as feet.
    const auto characterOf = [&row](int index) -> std::optional<char32_t> {
        const char32_t c = row.characters[static_cast<std::size_t>(index)];
        return c == U'?' ? std::nullopt : std::optional(c);
    };
    EXPECT_EQ(DefaultAscent(document, characterOf), row.ascent);
}

// In the first case rows 7, 7, 8, 7 elect row 7, so the ascent is 8. When rows 4 and 6 tie, row 6
// wins and gives 7.
INSTANTIATE_TEST_SUITE_P(
    Fonts, DefaultAscentTest,
    ::testing::Values(AscentCase{"DigitsOutvoteTheOdd", U"0127", {7, 7, 8, 7}, 8},
                      AscentCase{"LowerCaseAndMarksDoNotCount", U"gjy.A", {9, 9, 9, 9, 5}, 6},
                      AscentCase{"LatinAndCyrillicCapitals", U"ZЖЁЯa", {6, 6, 6, 4, 9}, 7},
                      AscentCase{"OtherCyrillicLettersDoNotCount", U"ЂЄжH", {2, 2, 2, 3}, 4},
                      AscentCase{"ATieTakesTheLargerAscent", U"1234", {4, 4, 6, 6}, 7},
                      AscentCase{
                          "BlankCapitalsDoNotVote", U"HIJ", {std::nullopt, std::nullopt, 3}, 4},
                      AscentCase{"NoInkedCapitalGivesTheHeight", U"Hg", {std::nullopt, 5}, Height},
                      AscentCase{"GlyphsWithoutACharacterDoNotCount", U"??A", {1, 1, 8}, 9}),
    testing::CaseName{});

} // namespace
} // namespace zarnik
