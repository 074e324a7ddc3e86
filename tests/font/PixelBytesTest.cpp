// Glyphs loaded together share one block of pixel bytes; a change to one glyph must never show
// in another, nor in a copy kept for undo.
#include "PixelBytes.hpp"
#include "LoadFixture.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace zarnik::testing {
namespace {

// One way of changing pixel bytes: change is run on the view of bytes 1, 2, 3, and after is what
// that view must then hold. The lambdas below capture nothing, so they convert to the plain
// function pointer.
struct ChangeCase {
    const char* name;
    void (*change)(PixelBytes& bytes);
    Bytes after;
    friend void PrintTo(const ChangeCase& row, std::ostream* out) { *out << row.name; }
};

// Each byte's value is its offset in the block, so a failed comparison tells which byte was
// touched.
std::shared_ptr<std::uint8_t[]> CountingBlock() {
    auto block = std::make_shared<std::uint8_t[]>(6);
    std::iota(block.get(), block.get() + 6, std::uint8_t{0});
    return block;
}

// Two views of one block, as a load makes them: bytes 1 to 3 and 4 to 5.
struct SharedBlock {
    // Must stay declared before the views: members are initialized in this order, and both views
    // take their pointers from it. They share ownership of the whole block while pointing inside
    // it, so the block lives as long as one of them does.
    std::shared_ptr<std::uint8_t[]> block = CountingBlock();
    PixelBytes first{std::shared_ptr<const std::uint8_t>(block, block.get() + 1), 3};
    PixelBytes second{std::shared_ptr<const std::uint8_t>(block, block.get() + 4), 2};
};

class PixelBytesChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PixelBytesChangeTest, ChangesOnlyTheBytesItIsMadeOn) {
    SharedBlock shared;
    // Stands for an undo copy: it is taken before the change and must go on showing the old bytes.
    const PixelBytes kept = shared.first;
    GetParam().change(shared.first);
    EXPECT_EQ(shared.first, GetParam().after);
    EXPECT_EQ(kept, (Bytes{1, 2, 3}));
    EXPECT_EQ(shared.second, (Bytes{4, 5}));
    // Looks at the block itself, bytes 0 to 5, so that a write outside both views, at byte 0,
    // would show too.
    EXPECT_EQ(std::vector<std::uint8_t>(shared.block.get(), shared.block.get() + 6),
              (Bytes{0, 1, 2, 3, 4, 5}));
}

// Covers writes through a reference, a pointer and an iterator as well as changes of size. Growing
// from 3 to 5 bytes with the filler 7 is the sharpest case: done in place, it would overwrite the
// 4 and 5 of the second view.
INSTANTIATE_TEST_SUITE_P(
    Changes, PixelBytesChangeTest,
    ::testing::Values(
        ChangeCase{"Subscript", [](PixelBytes& bytes) { bytes[1] = 9; }, {1, 9, 3}},
        ChangeCase{"Data", [](PixelBytes& bytes) { bytes.data()[0] = 9; }, {9, 2, 3}},
        ChangeCase{"Begin", [](PixelBytes& bytes) { *(bytes.end() - 1) = 9; }, {1, 2, 9}},
        ChangeCase{"Grow", [](PixelBytes& bytes) { bytes.resize(5, 7); }, {1, 2, 3, 7, 7}},
        ChangeCase{"Shrink", [](PixelBytes& bytes) { bytes.resize(1); }, {1}},
        ChangeCase{"Assign", [](PixelBytes& bytes) { bytes.assign(2, 0); }, {0, 0}},
        ChangeCase{"PushBack", [](PixelBytes& bytes) { bytes.push_back(8); }, {1, 2, 3, 8}},
        ChangeCase{"Clear", [](PixelBytes& bytes) { bytes.clear(); }, {}}),
    CaseName{});

TEST(PixelBytesTest, LoadedGlyphsStayApartThroughEditsAndSave) {
    const Bytes original = PatternFont(20, 4);
    LoadedBytes load(original);
    ASSERT_TRUE(load.loaded);
    const std::vector<GlyphRecord> before = load.document.Glyphs();

    // Slots 3 and 4 are neighbours and are changed by different calls, so a write that runs over
    // from one would land in a glyph that is compared.
    ASSERT_TRUE(load.document.ClearGlyph(3));
    const PixelChange change{0, 1, 15};
    ASSERT_TRUE(load.document.SetPixels(4, {&change, 1}));

    for (int i = 0; i < load.document.GlyphCount(); ++i) {
        if (i != 3 && i != 4) {
            EXPECT_EQ(load.document.Glyph(i), before[static_cast<std::size_t>(i)]) << i;
        }
    }
    // Without these two checks the loop above would also pass if the edits had done nothing.
    EXPECT_NE(load.document.Glyph(3), before[3]);
    EXPECT_NE(load.document.Glyph(4), before[4]);

    // The copy taken before the edits still holds the file's bytes.
    ASSERT_TRUE(load.document.NewFont(load.document.Header(), before));
    ASSERT_EQ(load.document.SaveFont(load.folder / "copy.fnt", load.log), FileOutcome{});
    EXPECT_EQ(ReadFileBytes(load.folder / "copy.fnt"), original);
}

} // namespace
} // namespace zarnik::testing
