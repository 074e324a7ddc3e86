// A reading that steps over the pixel blocks must find exactly what a full reading finds.
#include "FontBytes.hpp"
#include "FontReader.hpp"
#include "RegularFile.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

// The bytes of a whole file, good or damaged. No expected result is stored, because the full
// reading of the same bytes supplies it.
struct SkipCase {
    const char* name;
    Bytes bytes;
    friend void PrintTo(const SkipCase& row, std::ostream* out) { *out << row.name; }
};

// Writes the file anew on each call, under the same name, so the second reading in a folder
// replaces the first one's file with equal bytes.
FontReading ReadBytes(const ScratchFolder& folder, const Bytes& bytes, PixelBlocks pixels) {
    const std::filesystem::path path = folder / "font.fnt";
    WriteFileBytes(path, bytes);
    const FileStream stream(std::fopen(path.c_str(), "rb"));
    return ReadFont(stream.get(), pixels);
}

// Takes its own copy to shorten. The cut must not exceed the size, since the unsigned subtraction
// would wrap to a huge length.
Bytes Truncated(Bytes bytes, std::size_t cut) {
    bytes.resize(bytes.size() - cut);
    return bytes;
}

class SkippedPixelsTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkippedPixelsTest, FindsTheSameGlyphsLinesAndDamageAsAFullReading) {
    ScratchFolder folder;
    const FontReading full = ReadBytes(folder, GetParam().bytes, PixelBlocks::Read);
    const FontReading skipped = ReadBytes(folder, GetParam().bytes, PixelBlocks::Skip);
    EXPECT_EQ(skipped.outcome, full.outcome);
    EXPECT_EQ(skipped.header, full.header);
    EXPECT_EQ(skipped.logLines, full.logLines);
    // Stops the test on a mismatch, as the loop indexes both lists by the full reading's size.
    ASSERT_EQ(skipped.glyphs.size(), full.glyphs.size());
    for (std::size_t i = 0; i < full.glyphs.size(); ++i) {
        // The expected glyph is the full one with its pixels emptied, so a skipped glyph must keep
        // its four fields and carry no pixel bytes.
        GlyphRecord fields = full.glyphs[i];
        fields.Pixels.clear();
        EXPECT_EQ(skipped.glyphs[i], fields) << "glyph " << i + 1;
    }
}

// A seek past the end of a file succeeds where a read there comes up short, so the file cut 3
// bytes early tells whether skipping notices missing pixels. The empty block takes 0 * 3 bytes,
// and the glyph after it shows that reading goes on from the right place. The record cut short has
// one number of its four, and the negative width follows a good glyph that both readings must
// treat alike.
INSTANTIATE_TEST_SUITE_P(
    Files, SkippedPixelsTest,
    ::testing::Values(SkipCase{"TwoGlyphs", TwoGlyphFont()},
                      SkipCase{"HeaderOnly", FontBytes({16, 8, 0, 0, -3}).bytes()},
                      SkipCase{"EmptyPixelBlock", FontBytes({3, 0, 0, 0, 0})
                                                      .Glyph({0, 0, 4, 4, {}})
                                                      .Glyph({2, 1, 0, 0, {1, 2, 3}})
                                                      .bytes()},
                      SkipCase{"CutInsidePixels", Truncated(PatternFont(20, 4), 3)},
                      SkipCase{
                          "CutInsideRecord",
                          FontBytes({2, 0, 0, 0, 0}).Glyph({1, 1, 0, 0, {7, 7}}).Int32(3).bytes()},
                      SkipCase{"MoreGlyphsThanSlots", PatternFont(230, 2)},
                      SkipCase{"NegativeWidthBytesAfterAGlyph", FontBytes({2, 0, 0, 0, 0})
                                                                    .Glyph({1, 1, 0, 0, {7, 7}})
                                                                    .Int32(1)
                                                                    .Int32(-1)
                                                                    .Int32(0)
                                                                    .Int32(0)
                                                                    .bytes()}),
    CaseName{});

} // namespace
} // namespace zarnik::testing
