/*
 * Exercises the editing calls of FontDocument on small pattern fonts. A typical test copies the
 * glyph or the whole document, makes one edit, then compares every nibble or byte with what the
 * copy predicts, so a stray change elsewhere also fails. Padding nibbles are compared too, because
 * some edits must keep them and a width change must blank them. The refusal tests at the end turn
 * this round: the edit must return false and leave header and glyphs equal to the copy.
 */
#include "CaseName.hpp"
#include "GlyphPixels.hpp"
#include "LoadFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace zarnik::testing {
namespace {

constexpr std::int32_t FontHeight = 3;

// A font of three glyphs whose every nibble differs from its neighbours, padding included:
// glyph 0 is 5 pixels wide in 3 bytes a row (one padding nibble a row), glyph 1 is 6 wide in 4
// (three), glyph 2 is 0 wide in 0.
FontDocument PatternDocument() {
    // The five header values are the height, the width and three further fields. The width of 9
    // matches no glyph here, so a test can see that a height change leaves it alone.
    FontDocument document;
    const bool made =
        document.NewFont({FontHeight, 9, -1, 2, -3},
                         {PatternGlyph(1, 5, 3, FontHeight), PatternGlyph(2, 6, 4, FontHeight),
                          PatternGlyph(3, 0, 0, FontHeight)});
    if (!made) {
        // This function returns a value, and the ASSERT macros work only in functions returning
        // void, so a failed setup is reported by throwing.
        throw std::logic_error("pattern document refused");
    }
    return document;
}

// Every nibble of the glyph's rows, padding included, as (x, y) -> intensity.
std::uint8_t Nibble(const GlyphRecord& glyph, int x, int y) {
    return GlyphPixel(glyph, x, y);
}

struct PixelCase {
    const char* name;
    std::int32_t x;
    std::int32_t y;
};

class SetPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SetPixelTest, ChangesExactlyThatNibble) {
    FontDocument document = PatternDocument();
    // This must be a copy. A reference would show the edited glyph, and the comparison below would
    // prove nothing.
    const GlyphRecord before = document.Glyph(0);
    const auto [name, x, y] = GetParam();
    // The new intensity has to differ from the old one, or an edit that did nothing would pass: 9
    // is used unless the pixel already holds 9, and then 4.
    const std::uint8_t intensity = Nibble(before, x, y) == 9 ? 4 : 9;

    const PixelChange change{x, y, intensity};
    ASSERT_TRUE(document.SetPixels(0, {&change, 1}));

    const GlyphRecord& after = document.Glyph(0);
    EXPECT_EQ(after.WidthPixels, before.WidthPixels);
    EXPECT_EQ(after.WidthBytes, before.WidthBytes);
    for (int row = 0; row < FontHeight; ++row) {
        // Two columns a byte cover the padding as well: glyph 0 is 5 pixels wide, but its 3 bytes
        // a row give columns 0 to 5.
        for (int column = 0; column < 2 * before.WidthBytes; ++column) {
            const std::uint8_t expected =
                column == x && row == y ? intensity : Nibble(before, column, row);
            EXPECT_EQ(Nibble(after, column, row), expected) << column << ", " << row;
        }
    }
}

// Even columns sit in the high nibble and odd ones in the low nibble, so both halves of a byte are
// tried. Column 4 matters most: it shares its byte with the padding nibble in column 5.
INSTANTIATE_TEST_SUITE_P(Places, SetPixelTest,
                         ::testing::Values(PixelCase{"TopLeft", 0, 0}, PixelCase{"TopRight", 4, 0},
                                           PixelCase{"BottomLeft", 0, 2},
                                           PixelCase{"BottomRight", 4, 2},
                                           PixelCase{"OddColumn", 1, 1},
                                           PixelCase{"EvenColumnInside", 2, 1},
                                           PixelCase{"OddColumnLastRow", 3, 2}),
                         CaseName{});

// Each pixel appears twice in one batch, first with 3 and then with 15, so the result shows that
// changes are applied in the order given. Column 5 is the padding of the 5-pixel glyph and is in
// no change.
TEST(SetPixelsTest, LaterChangesOfOnePixelWinAndPaddingStays) {
    FontDocument document = PatternDocument();
    const GlyphRecord before = document.Glyph(0);
    std::vector<PixelChange> everyPixel;
    for (int y = 0; y < FontHeight; ++y) {
        for (int x = 0; x < 5; ++x) {
            everyPixel.push_back({x, y, 3});
            everyPixel.push_back({x, y, 15});
        }
    }
    ASSERT_TRUE(document.SetPixels(0, everyPixel));
    for (int y = 0; y < FontHeight; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(Nibble(document.Glyph(0), x, y), 15);
        }
        EXPECT_EQ(Nibble(document.Glyph(0), 5, y), Nibble(before, 5, y)) << "padding of row " << y;
    }
}

// Follows a single pixel through load, edit and save, and compares whole files, so the header, the
// records and all other glyphs must come back byte for byte.
TEST(SetPixelsTest, DrawingIntoASavedFontChangesExactlyThatNibbleOfTheFile) {
    const Bytes original = PatternFont(10, 4);
    LoadedBytes load(original);
    ASSERT_TRUE(load.loaded);
    // Glyph 5 (index 4) is 5 pixels wide in 3 bytes; its pixel bytes follow four glyphs of
    // 1 to 4 pixels (1, 1, 2 and 2 bytes a row) and its own record.
    const std::size_t glyphStart = 20 + 4 * 16 + (1 + 1 + 2 + 2) * 4 + 16;
    const PixelChange change{3, 2, 9};
    ASSERT_TRUE(load.document.SetPixels(4, {&change, 1}));
    ASSERT_TRUE(load.document.SaveFont(load.folder / "drawn.fnt", load.log).Done());

    Bytes expected = original;
    // Row 2 starts 2 * 3 bytes into the glyph, and pixel 3 is in byte 3 / 2 = 1 of that row, so
    // the byte is 124 + 7 = 131. The column is odd, so only the low nibble changes.
    std::uint8_t& byte = expected[glyphStart + 2 * 3 + 1];
    byte = static_cast<std::uint8_t>((byte & 0xF0) | 9);
    EXPECT_EQ(ReadFileBytes(load.folder / "drawn.fnt"), expected);
}

struct WidthCase {
    const char* name;
    std::int32_t from;
    std::int32_t to;
};

class SetGlyphWidthTest : public ::testing::TestWithParam<WidthCase> {};

// The starting glyph is packed as tightly as its width allows, (from + 1) / 2 bytes a row, and the
// result must be packed the same way. The spacing must not follow the width.
TEST_P(SetGlyphWidthTest, RepacksWithEveryKeptPixelInPlace) {
    const auto [name, from, to] = GetParam();
    FontDocument document;
    ASSERT_TRUE(document.NewFont({FontHeight, 0, 0, 0, 0},
                                 {PatternGlyph(7, from, (from + 1) / 2, FontHeight)}));
    const GlyphRecord before = document.Glyph(0);

    ASSERT_TRUE(document.SetGlyphWidth(0, to));

    const GlyphRecord& after = document.Glyph(0);
    EXPECT_EQ(after.WidthPixels, to);
    EXPECT_EQ(after.WidthBytes, (to + 1) / 2);
    EXPECT_EQ(after.SpaceLeft, before.SpaceLeft);
    EXPECT_EQ(after.SpaceRight, before.SpaceRight);
    ASSERT_EQ(after.Pixels.size(), static_cast<std::size_t>(after.WidthBytes * FontHeight));
    for (int y = 0; y < FontHeight; ++y) {
        for (int x = 0; x < 2 * after.WidthBytes; ++x) {
            // Only columns that exist in both widths keep their value; new columns and the new
            // padding must be 0. From 5 to 6 the row stays 3 bytes long, but column 5 turns from
            // padding into a pixel, so its old nibble must be blanked. From 10 to 7 column 7 turns
            // from a pixel into padding and is blanked too. When from is 0 the minimum is 0, so
            // the old glyph, which has no bytes, is never read.
            const std::uint8_t expected = x < std::min(from, to) ? Nibble(before, x, y) : 0;
            EXPECT_EQ(Nibble(after, x, y), expected) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Widths, SetGlyphWidthTest,
    ::testing::Values(WidthCase{"SevenToTen", 7, 10}, WidthCase{"TenToSeven", 10, 7},
                      WidthCase{"OddToEven", 5, 6}, WidthCase{"EvenToOdd", 6, 5},
                      WidthCase{"OddToOdd", 3, 9}, WidthCase{"ToZero", 4, 0},
                      WidthCase{"FromZero", 0, 3}, WidthCase{"ToTheLargest", 1, MaxGlyphWidth}),
    CaseName{});

// A width of 5 needs only 3 bytes a row, but this glyph has 4. Setting the width it already has
// must change nothing, so it must not be repacked to 3 bytes.
TEST(SetGlyphWidthTest, TheGlyphsOwnWidthKeepsEvenItsPaddingBytes) {
    FontDocument document;
    ASSERT_TRUE(document.NewFont({FontHeight, 0, 0, 0, 0}, {PatternGlyph(7, 5, 4, FontHeight)}));
    const GlyphRecord before = document.Glyph(0);
    ASSERT_TRUE(document.SetGlyphWidth(0, 5));
    EXPECT_EQ(document.Glyph(0), before);
}

TEST(SetGlyphWidthTest, ShrinkingToZeroAndBackLeavesTheColumnsBlank) {
    FontDocument document = PatternDocument();
    ASSERT_TRUE(document.SetGlyphWidth(0, 0));
    EXPECT_TRUE(document.Glyph(0).Pixels.empty());
    ASSERT_TRUE(document.SetGlyphWidth(0, 5));
    // 3 bytes a row times 3 rows give 9 bytes. The ink dropped at width 0 must not come back.
    EXPECT_EQ(document.Glyph(0).Pixels, std::vector<std::uint8_t>(9, 0));
}

// Both limits are themselves accepted; the refusal cases below try the values one beyond them.
// Left and right are given different values so that swapping them would fail.
TEST(SetSpacingTest, TakesNegativeAndExtremeValues) {
    FontDocument document = PatternDocument();
    ASSERT_TRUE(document.SetSpacing(1, -MaxSpacing, MaxSpacing));
    EXPECT_EQ(document.Glyph(1).SpaceLeft, -MaxSpacing);
    EXPECT_EQ(document.Glyph(1).SpaceRight, MaxSpacing);
    ASSERT_TRUE(document.SetSpacing(1, -2, 0));
    EXPECT_EQ(document.Glyph(1).SpaceLeft, -2);
    EXPECT_EQ(document.Glyph(1).SpaceRight, 0);
}

// Glyph 1 of the pattern document, 6 x 3, as rows of intensities; padding columns 6 and 7.
using Image = std::array<std::array<std::uint8_t, 6>, FontHeight>;

// Reads just the 6 image columns, so it suits only glyph 1. The padding is compared separately in
// the shift test.
Image ImageOf(const GlyphRecord& glyph) {
    Image image{};
    for (int y = 0; y < FontHeight; ++y) {
        for (int x = 0; x < 6; ++x) {
            image[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = Nibble(glyph, x, y);
        }
    }
    return image;
}

// dx and dy say how far the ink moves, with y growing downwards, so Up is -1 in dy.
struct ShiftCase {
    const char* name;
    ShiftDirection direction;
    int dx;
    int dy;
};

class ShiftGlyphTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftGlyphTest, MovesTheImageOnePixelAndKeepsThePadding) {
    FontDocument document = PatternDocument();
    const GlyphRecord before = document.Glyph(1);
    const Image old = ImageOf(before);
    ASSERT_TRUE(document.ShiftGlyph(1, GetParam().direction));

    const Image shifted = ImageOf(document.Glyph(1));
    for (int y = 0; y < FontHeight; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Works backwards from the destination to the pixel that should have moved there. For
            // a shift to the right, column 3 takes the old column 2, while column 0 would take
            // column -1, which is outside and therefore expected blank. Ink pushed over an edge is
            // lost and does not wrap round.
            const int fromX = x - GetParam().dx;
            const int fromY = y - GetParam().dy;
            const bool inside = fromX >= 0 && fromX < 6 && fromY >= 0 && fromY < FontHeight;
            const std::uint8_t expected =
                inside ? old[static_cast<std::size_t>(fromY)][static_cast<std::size_t>(fromX)] : 0;
            EXPECT_EQ(shifted[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], expected)
                << x << ", " << y;
        }
        // The padding stays where it was: ink shifted right out of column 5 must not spill into
        // column 6.
        for (int x = 6; x < 8; ++x) {
            EXPECT_EQ(Nibble(document.Glyph(1), x, y), Nibble(before, x, y)) << "padding";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, ShiftGlyphTest,
                         ::testing::Values(ShiftCase{"Left", ShiftDirection::Left, -1, 0},
                                           ShiftCase{"Right", ShiftDirection::Right, 1, 0},
                                           ShiftCase{"Up", ShiftDirection::Up, 0, -1},
                                           ShiftCase{"Down", ShiftDirection::Down, 0, 1}),
                         CaseName{});

TEST(ClearGlyphTest, BlanksTheImageAndKeepsThePadding) {
    FontDocument document = PatternDocument();
    const GlyphRecord before = document.Glyph(0);
    ASSERT_TRUE(document.ClearGlyph(0));
    for (int y = 0; y < FontHeight; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(Nibble(document.Glyph(0), x, y), 0);
        }
        // Column 5 is padding, so filling the glyph's bytes with zeros would fail here.
        EXPECT_EQ(Nibble(document.Glyph(0), 5, y), Nibble(before, 5, y));
    }
}

TEST(SetHeaderFieldsTest, CarriesTheValuesAndKeepsTheHeight) {
    FontDocument document = PatternDocument();
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit in an
    // int. The height is not a parameter; SetFontHeight changes it.
    ASSERT_TRUE(document.SetHeaderFields(-7, 100, 0, -2147483647 - 1));
    EXPECT_EQ(document.Header(), (FontHeader{FontHeight, -7, 100, 0, -2147483647 - 1}));
}

struct HeightCase {
    const char* name;
    std::int32_t height;
};

class SetFontHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(SetFontHeightTest, AddsBlankRowsOrRemovesBottomRowsOfEveryGlyph) {
    FontDocument document = PatternDocument();
    // Copies the whole document, since a height change touches every glyph as well as the header.
    const FontDocument before = document;
    const std::int32_t height = GetParam().height;
    ASSERT_TRUE(document.SetFontHeight(height));

    EXPECT_EQ(document.Header().Height, height);
    EXPECT_EQ(document.Header().Width, before.Header().Width);
    ASSERT_EQ(document.GlyphCount(), before.GlyphCount());
    for (int i = 0; i < document.GlyphCount(); ++i) {
        const GlyphRecord& old = before.Glyph(i);
        const GlyphRecord& glyph = document.Glyph(i);
        EXPECT_EQ(glyph.WidthPixels, old.WidthPixels);
        EXPECT_EQ(glyph.WidthBytes, old.WidthBytes);
        ASSERT_EQ(glyph.Pixels.size(), static_cast<std::size_t>(glyph.WidthBytes * height));
        for (std::size_t b = 0; b < glyph.Pixels.size(); ++b) {
            // Rows are stored from the top down, so the kept rows are simply the first bytes.
            // Glyph 0 has 9 bytes at height 3: at height 5 it has 15, the last 6 of them zero, and
            // at height 1 only its first 3 remain. At height 0 the loop has nothing to compare and
            // the size check above does the work.
            EXPECT_EQ(glyph.Pixels[b], b < old.Pixels.size() ? old.Pixels[b] : 0)
                << "glyph " << i << " byte " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, SetFontHeightTest,
                         ::testing::Values(HeightCase{"Taller", 5}, HeightCase{"Shorter", 1},
                                           HeightCase{"Same", FontHeight}, HeightCase{"Zero", 0}),
                         CaseName{});

// Only this order restores the font, because the rows removed are the blank ones just added.
// Shrinking first would lose ink.
TEST(SetFontHeightTest, GrowingAndShrinkingBackGivesTheSameBytes) {
    FontDocument document = PatternDocument();
    const FontDocument before = document;
    ASSERT_TRUE(document.SetFontHeight(8));
    ASSERT_TRUE(document.SetFontHeight(FontHeight));
    EXPECT_EQ(document.Header(), before.Header());
    EXPECT_EQ(document.Glyphs(), before.Glyphs());
}

// The edit returns what the document call returned, so each row can try a different method through
// one test body.
struct RefusalCase {
    const char* name;
    std::function<bool(FontDocument&)> edit;
};

class RefusedEditTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedEditTest, LeavesTheDocumentUntouched) {
    FontDocument document = PatternDocument();
    const FontDocument before = document;
    EXPECT_FALSE(GetParam().edit(document));
    EXPECT_EQ(document.Header(), before.Header());
    EXPECT_EQ(document.Glyphs(), before.Glyphs());
}

// The change is a named parameter so that its address can serve as a span of one element for the
// length of the call.
bool SetOne(FontDocument& document, int index, PixelChange change) {
    return document.SetPixels(index, {&change, 1});
}

// Most values lie just past a limit: index 3 of three glyphs, row 3 of three, intensity 16 for a
// nibble. The overflow case uses height 715827882. Glyph 0, at 3 bytes a row, would need
// 2147483646 bytes, which still fits in 32 signed bits, but glyph 1, at 4 bytes a row, would not.
// All glyphs must therefore be checked before the first one is resized.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedEditTest,
    ::testing::Values(
        RefusalCase{"PixelOfNegativeIndex", [](FontDocument& d) { return SetOne(d, -1, {}); }},
        RefusalCase{"PixelPastTheLastGlyph", [](FontDocument& d) { return SetOne(d, 3, {}); }},
        RefusalCase{"PixelLeftOfTheImage",
                    [](FontDocument& d) {
                        return SetOne(d, 0, {-1, 0, 1});
                    }},
        RefusalCase{"PixelInThePadding",
                    [](FontDocument& d) {
                        // Column 5 has a nibble in storage but lies outside the 5-pixel image, so
                        // the limit is the pixel width and not the bytes of the row.
                        return SetOne(d, 0, {5, 0, 1});
                    }},
        RefusalCase{"PixelAboveTheImage",
                    [](FontDocument& d) {
                        return SetOne(d, 0, {0, -1, 1});
                    }},
        RefusalCase{"PixelBelowTheImage",
                    [](FontDocument& d) {
                        return SetOne(d, 0, {0, FontHeight, 1});
                    }},
        RefusalCase{"PixelOfAnEmptyGlyph", [](FontDocument& d) { return SetOne(d, 2, {}); }},
        RefusalCase{"IntensityAbove15",
                    [](FontDocument& d) {
                        return SetOne(d, 0, {0, 0, 16});
                    }},
        RefusalCase{"OneBadChangeAmongGoodOnes",
                    [](FontDocument& d) {
                        // The bad change comes last, after two good ones. An edit that checked and
                        // applied one change at a time would already have altered the glyph.
                        const PixelChange changes[] = {{0, 0, 1}, {1, 0, 2}, {9, 0, 3}};
                        return d.SetPixels(0, changes);
                    }},
        RefusalCase{"NegativeWidth", [](FontDocument& d) { return d.SetGlyphWidth(0, -1); }},
        RefusalCase{"WidthAboveTheLargest",
                    [](FontDocument& d) { return d.SetGlyphWidth(0, MaxGlyphWidth + 1); }},
        RefusalCase{"WidthOfAMissingGlyph", [](FontDocument& d) { return d.SetGlyphWidth(3, 4); }},
        RefusalCase{"SpaceLeftBelowTheLeast",
                    [](FontDocument& d) { return d.SetSpacing(0, -MaxSpacing - 1, 0); }},
        RefusalCase{"SpaceRightAboveTheLargest",
                    [](FontDocument& d) { return d.SetSpacing(0, 0, MaxSpacing + 1); }},
        RefusalCase{"ShiftOfAMissingGlyph",
                    [](FontDocument& d) { return d.ShiftGlyph(-1, ShiftDirection::Up); }},
        RefusalCase{"ClearOfAMissingGlyph", [](FontDocument& d) { return d.ClearGlyph(3); }},
        RefusalCase{"NegativeHeight", [](FontDocument& d) { return d.SetFontHeight(-1); }},
        RefusalCase{"HeightWhoseDataSizeOverflows",
                    [](FontDocument& d) { return d.SetFontHeight(2147483647 / 3); }}),
    CaseName{});

// Without a header there is no font to edit, and a refused SetHeaderFields must not create one.
TEST(RefusedEditTest, AnEmptyDocumentTakesNoEdit) {
    FontDocument document;
    EXPECT_FALSE(document.SetHeaderFields(1, 2, 3, 4));
    EXPECT_FALSE(document.SetFontHeight(4));
    EXPECT_FALSE(document.ClearGlyph(0));
    EXPECT_FALSE(document.HasHeader());
}

} // namespace
} // namespace zarnik::testing
