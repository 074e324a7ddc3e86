// The glyph set and row operations of FontDocument: each either done whole or refused with the
// document exactly as it was.

#include "CaseName.hpp"
#include "FontBytes.hpp"
#include "FontDocument.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace zarnik::testing {
namespace {

constexpr std::int32_t Height = 3;

// Glyph n (1 to count) is seed n, n pixels wide, every nibble a pattern; so every glyph differs.
FontDocument Numbered(int count) {
    std::vector<GlyphRecord> glyphs;
    for (int n = 1; n <= count; ++n) {
        // Widths run from 1 to 7 pixels, and the row length is half the width rounded up: glyph 9
        // is 3 pixels wide and takes 2 bytes a row.
        glyphs.push_back(PatternGlyph(n, n % 7 + 1, (n % 7 + 2) / 2, Height));
    }
    FontDocument document;
    if (!document.NewFont({Height, 4, 5, 6, 7}, std::move(glyphs))) {
        // Thrown because a function that returns a value cannot use a fatal assertion, and every
        // test built on a refused font would be meaningless.
        throw std::logic_error("numbered font refused");
    }
    return document;
}

// The seeds of the glyphs's glyphs, in order: which glyph stands where.
std::vector<int> Order(const std::vector<GlyphRecord>& glyphs) {
    // Holds as many glyphs as a font may have, so any seed from 1 to GlyphTableSlots can be found
    // again. Whole records are compared, so a glyph changed in any way matches none and is
    // reported as 0.
    const FontDocument reference = Numbered(GlyphTableSlots);
    std::vector<int> order;
    for (const GlyphRecord& glyph : glyphs) {
        int seed = 0;
        for (int n = 1; n <= GlyphTableSlots; ++n) {
            if (reference.Glyph(n - 1) == glyph) {
                seed = n;
            }
        }
        order.push_back(seed);
    }
    return order;
}

std::vector<GlyphRecord> GlyphsOf(std::initializer_list<int> seeds) {
    std::vector<GlyphRecord> glyphs;
    for (int n : seeds) {
        // Must stay the same formula as in Numbered; otherwise Order would not recognise these
        // glyphs and would report 0 for them.
        glyphs.push_back(PatternGlyph(n, n % 7 + 1, (n % 7 + 2) / 2, Height));
    }
    return glyphs;
}

struct GlyphSetCase {
    const char* name;
    int count;
    std::function<bool(FontDocument&)> edit;
    // The seeds in order afterwards; empty when the edit is refused.
    std::vector<int> order;
};

class GlyphSetTest : public ::testing::TestWithParam<GlyphSetCase> {};

TEST_P(GlyphSetTest, PutsEveryGlyphInItsPlaceOrChangesNothing) {
    FontDocument document = Numbered(GetParam().count);
    const FontDocument before = document;
    const bool done = GetParam().edit(document);
    // An empty order stands for a refusal, so no row can describe an edit that leaves the font
    // without glyphs.
    EXPECT_EQ(done, !GetParam().order.empty());
    EXPECT_EQ(document.Header(), before.Header());
    if (done) {
        EXPECT_EQ(Order(document.Glyphs()), GetParam().order);
    } else {
        EXPECT_EQ(document.Glyphs(), before.Glyphs());
    }
}

bool Insert(FontDocument& document, int index, std::initializer_list<int> seeds) {
    std::vector<GlyphRecord> glyphs = GlyphsOf(seeds);
    // On success InsertGlyphs must also have emptied the vector it was given. If it refuses, the
    // second condition is not evaluated.
    return document.InsertGlyphs(index, glyphs) && glyphs.empty();
}

bool Delete(FontDocument& document, int first, int count, std::vector<int> removed) {
    std::vector<GlyphRecord> taken;
    // The deleted glyphs must be handed back in their old order. If they are not, this returns
    // false although the edit was done, and the test fails because its row expects success.
    return document.DeleteGlyphs(first, count, taken) && Order(taken) == removed;
}

// The last argument of MoveGlyphs is where the run starts in the finished order: moving 2 glyphs
// from 0 to 3 turns 1 2 3 4 5 into 3 4 5 1 2. With 4 glyphs, moving 2 of them to 3 would need 5
// places and is refused.
INSTANTIATE_TEST_SUITE_P(
    Operations, GlyphSetTest,
    ::testing::Values(
        GlyphSetCase{
            "InsertAtTheStart", 3, [](FontDocument& d) { return Insert(d, 0, {9}); }, {9, 1, 2, 3}},
        GlyphSetCase{"InsertInTheMiddle",
                     3,
                     [](FontDocument& d) {
                         return Insert(d, 1, {8, 9});
                     },
                     {1, 8, 9, 2, 3}},
        GlyphSetCase{"InsertAfterTheLast",
                     3,
                     [](FontDocument& d) { return Insert(d, 3, {9}); },
                     {1, 2, 3, 9}},
        GlyphSetCase{"InsertUpToTheLastSlot", GlyphTableSlots - 1,
                     [](FontDocument& d) { return Insert(d, 0, {1}); },
                     [] {
                         // Builds 1, 1, 2, 3 and so on up to GlyphTableSlots - 1. Seed 1 stands
                         // there twice, as a font may hold equal glyphs.
                         std::vector<int> order(GlyphTableSlots - 1);
                         std::iota(order.begin(), order.end(), 1);
                         order.insert(order.begin(), 1);
                         return order;
                     }()},
        GlyphSetCase{"InsertPastTheSlots",
                     GlyphTableSlots - 1,
                     [](FontDocument& d) {
                         // One slot is free and two glyphs are offered. The whole insertion is
                         // refused instead of taking the one that fits.
                         return Insert(d, 0, {1, 2});
                     },
                     {}},
        GlyphSetCase{"InsertPastTheEnd", 3, [](FontDocument& d) { return Insert(d, 4, {9}); }, {}},
        GlyphSetCase{"InsertOfAGlyphOfAnotherHeight",
                     3,
                     [](FontDocument& d) {
                         // Calls InsertGlyphs directly, since the Insert helper can make only
                         // glyphs of the font's own height.
                         std::vector<GlyphRecord> glyphs{PatternGlyph(9, 2, 1, Height + 1)};
                         return d.InsertGlyphs(0, glyphs);
                     },
                     {}},
        GlyphSetCase{
            "DeleteTheFirst", 4, [](FontDocument& d) { return Delete(d, 0, 1, {1}); }, {2, 3, 4}},
        GlyphSetCase{"DeleteARun",
                     5,
                     [](FontDocument& d) {
                         return Delete(d, 1, 3, {2, 3, 4});
                     },
                     {1, 5}},
        GlyphSetCase{"DeleteAllButTheLast",
                     3,
                     [](FontDocument& d) {
                         return Delete(d, 0, 2, {1, 2});
                     },
                     {3}},
        GlyphSetCase{
            "DeletePastTheLast", 3, [](FontDocument& d) { return Delete(d, 2, 2, {}); }, {}},
        GlyphSetCase{"DeleteNone", 3, [](FontDocument& d) { return Delete(d, 0, 0, {}); }, {}},
        GlyphSetCase{
            "MoveOneLeft", 4, [](FontDocument& d) { return d.MoveGlyphs(2, 1, 1); }, {1, 3, 2, 4}},
        GlyphSetCase{"MoveARunRight",
                     5,
                     [](FontDocument& d) { return d.MoveGlyphs(0, 2, 3); },
                     {3, 4, 5, 1, 2}},
        GlyphSetCase{"MoveToTheStart",
                     4,
                     [](FontDocument& d) { return d.MoveGlyphs(3, 1, 0); },
                     {4, 1, 2, 3}},
        GlyphSetCase{
            "MovePastTheEnd", 4, [](FontDocument& d) { return d.MoveGlyphs(2, 2, 3); }, {}},
        GlyphSetCase{
            "MoveBeforeTheStart", 4, [](FontDocument& d) { return d.MoveGlyphs(0, 1, -1); }, {}},
        GlyphSetCase{
            "ReplaceScatteredGlyphs",
            4,
            [](FontDocument& d) {
                std::vector<GlyphRecord> glyphs = GlyphsOf({8, 9});
                // The indices need not be sorted: glyph 8 goes to index 3 and glyph 9 to index 1.
                // The vector then holds the replaced glyphs in the order of the indices, 4 and
                // then 2.
                const int indices[] = {3, 1};
                return d.ReplaceGlyphs(indices, glyphs) && Order(glyphs) == std::vector<int>{4, 2};
            },
            {1, 9, 3, 8}},
        GlyphSetCase{"ReplacePastTheLast",
                     2,
                     [](FontDocument& d) {
                         std::vector<GlyphRecord> glyphs = GlyphsOf({8, 9});
                         // Index 1 exists and index 2 does not, so the valid replacement must not
                         // be made either.
                         const int indices[] = {1, 2};
                         return d.ReplaceGlyphs(indices, glyphs);
                     },
                     {}},
        GlyphSetCase{"ReplaceWithAGlyphOfAnotherHeight",
                     2,
                     [](FontDocument& d) {
                         std::vector<GlyphRecord> glyphs{PatternGlyph(9, 2, 1, Height - 1)};
                         const int indices[] = {0};
                         return d.ReplaceGlyphs(indices, glyphs);
                     },
                     {}}),
    CaseName{});

struct RowCase {
    const char* name;
    RowEdge edge;
    // Positive to add rows, negative to remove them.
    std::int32_t change;
};

class RowsTest : public ::testing::TestWithParam<RowCase> {};

// Rows added or removed at an edge leave every other row's bytes in place, and putting back what
// was removed (or removing what was added) gives the font back byte for byte.
TEST_P(RowsTest, MoveTheOtherRowsAndComeBackByteForByte) {
    const auto [name, edge, change] = GetParam();
    FontDocument document = Numbered(5);
    const FontDocument before = document;
    std::vector<PixelBytes> removed;
    ASSERT_TRUE(change > 0 ? document.AddRows(edge, change)
                           : document.RemoveRows(edge, -change, &removed));
    ASSERT_EQ(document.Header().Height, Height + change);
    for (int i = 0; i < document.GlyphCount(); ++i) {
        const GlyphRecord& glyph = document.Glyph(i);
        const GlyphRecord& old = before.Glyph(i);
        const std::size_t row = static_cast<std::size_t>(glyph.WidthBytes);
        // The number of bytes that survive in a glyph. Removing 1 of 3 rows at the top keeps 2
        // rows, compared from the old glyph's second row on; adding 2 at the top keeps all 3,
        // found after the two new rows.
        const std::size_t kept = row * static_cast<std::size_t>(Height + std::min(change, 0));
        const std::size_t newFrom = edge == RowEdge::Top && change > 0 ? row * change : 0;
        const std::size_t oldFrom = edge == RowEdge::Top && change < 0 ? row * -change : 0;
        ASSERT_EQ(glyph.Pixels.size(), row * static_cast<std::size_t>(Height + change));
        EXPECT_TRUE(std::equal(glyph.Pixels.begin() + newFrom,
                               glyph.Pixels.begin() + newFrom + kept,
                               old.Pixels.begin() + oldFrom));
    }
    // The opposite edit. Removed rows come back from the bytes saved in removed, while added rows
    // are simply taken away again.
    ASSERT_TRUE(change > 0 ? document.RemoveRows(edge, change)
                           : document.AddRows(edge, -change, removed));
    EXPECT_EQ(document.Header(), before.Header());
    EXPECT_EQ(document.Glyphs(), before.Glyphs());
}

INSTANTIATE_TEST_SUITE_P(Edges, RowsTest,
                         ::testing::Values(RowCase{"TwoAddedAtTheTop", RowEdge::Top, 2},
                                           RowCase{"TwoAddedAtTheBottom", RowEdge::Bottom, 2},
                                           RowCase{"OneRemovedAtTheTop", RowEdge::Top, -1},
                                           RowCase{"AllRemovedAtTheBottom", RowEdge::Bottom,
                                                   -Height}),
                         CaseName{});

// Trimming a font blank only at the top removes no rows at the bottom: that must not build every
// glyph anew, a second copy of the whole font.
TEST(RowsTest, NoRowsCopyNothing) {
    FontDocument document = Numbered(3);
    const FontDocument before = document;
    std::vector<const std::uint8_t*> bytes;
    for (const GlyphRecord& glyph : document.Glyphs()) {
        // The address of the pixel data serves as a witness: had a glyph been rebuilt while the
        // old one still existed, its bytes would lie elsewhere.
        bytes.push_back(glyph.Pixels.data());
    }
    for (const RowEdge edge : {RowEdge::Top, RowEdge::Bottom}) {
        std::vector<PixelBytes> removed;
        ASSERT_TRUE(document.RemoveRows(edge, 0, &removed));
        // One entry for each glyph even when no row was removed, so that the result can be passed
        // straight back to AddRows.
        ASSERT_EQ(removed.size(), bytes.size());
        ASSERT_TRUE(document.AddRows(edge, 0, removed));
        ASSERT_TRUE(document.AddRows(edge, 0));
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(document.Glyph(static_cast<int>(i)).Pixels.data(), bytes[i]) << "glyph " << i;
    }
    EXPECT_EQ(document.Header(), before.Header());
    EXPECT_EQ(document.Glyphs(), before.Glyphs());
}

TEST(RowsTest, RefusalsChangeNothing) {
    FontDocument document = Numbered(3);
    const FontDocument before = document;
    // One row more than the font has. Removing exactly Height rows is accepted, as the table above
    // shows.
    EXPECT_FALSE(document.RemoveRows(RowEdge::Top, Height + 1));
    EXPECT_FALSE(document.RemoveRows(RowEdge::Bottom, -1));
    EXPECT_FALSE(document.AddRows(RowEdge::Top, -1));
    // Rows given for another number of glyphs, or of the wrong length.
    const std::vector<PixelBytes> rows(2, PixelBytes{1, 2});
    EXPECT_FALSE(document.AddRows(RowEdge::Top, 1, rows));
    // Added to the height of 3, this does not fit in 32 bits, so it has to be refused without
    // relying on an overflowed sum.
    EXPECT_FALSE(document.AddRows(RowEdge::Top, 2147483647));
    EXPECT_EQ(document.Header(), before.Header());
    EXPECT_EQ(document.Glyphs(), before.Glyphs());
}

struct BlankCase {
    const char* name;
    // The rows of one glyph two bytes wide, one byte a row each here repeated.
    std::vector<std::uint8_t> rows;
    // Blank rows are counted inwards from each edge up to the first ink: 0, 0, 5, 0, 7, 0 gives 2
    // at the top and 1 at the bottom, and the blank row between 5 and 7 is not counted.
    BlankRowCount blank;
};

class BlankRowsTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankRowsTest, CountsRowsWhoseEveryByteIsZero) {
    const std::vector<std::uint8_t>& rows = GetParam().rows;
    std::vector<std::uint8_t> pixels;
    for (const std::uint8_t row : rows) {
        // The second byte of each row is zero, so the byte from the table alone decides whether
        // the row is blank.
        pixels.insert(pixels.end(), {row, 0});
    }
    // A second glyph, blank everywhere, never keeps a row from being blank.
    const std::int32_t height = static_cast<std::int32_t>(rows.size());
    FontDocument document;
    ASSERT_TRUE(document.NewFont(
        {height, 0, 0, 0, 0},
        {GlyphRecord{3, 2, 0, 0, PixelBytes(pixels)},
         GlyphRecord{1, 1, 0, 0, PixelBytes(std::vector<std::uint8_t>(rows.size(), 0))}}));
    EXPECT_EQ(document.BlankRows().top, GetParam().blank.top);
    EXPECT_EQ(document.BlankRows().bottom, GetParam().blank.bottom);
}

// With no ink at all, every row is counted at the top and none at the bottom. The two counts
// together therefore never exceed the height, and trimming by both cannot remove a row twice.
INSTANTIATE_TEST_SUITE_P(
    Rows, BlankRowsTest,
    ::testing::Values(BlankCase{"InkEverywhere", {1, 2, 3}, {0, 0}},
                      BlankCase{"BlankAboveAndBelow", {0, 0, 5, 0, 7, 0}, {2, 1}},
                      // A padding nibble counts as ink: trimming must not lose a byte.
                      BlankCase{"OnlyALowNibble", {0, 0x01, 0}, {1, 1}},
                      BlankCase{"NoInkAtAll", {0, 0, 0}, {3, 0}}),
    CaseName{});

} // namespace
} // namespace zarnik::testing
