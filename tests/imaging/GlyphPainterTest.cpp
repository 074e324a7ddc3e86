/*
 * Checks how PaintGlyph unpacks 4-bit pixels into greys on a PixelSink. A nibble n becomes 16 * n
 * + 8, so the greys run from 8 to 248 and never collide with the 0 that marks an unpainted pixel.
 * RecordingSink starts with that mark everywhere, keeps what is painted and fails the test on a
 * write outside its bounds. The table compares the full picture, including glyphs larger than the
 * sink and glyphs with too few bytes for their measures.
 */
#include "GlyphPainter.hpp"
#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zarnik::testing {
namespace {

// Greys are never 0, so 0 marks a pixel the painter did not reach.
constexpr std::uint8_t Untouched = 0;
using Rows = std::vector<std::vector<std::uint8_t>>;

// The sink reports its size through Width and Height, and the painter has to clip to it, since
// SetPixel treats a coordinate outside as a failure.
class RecordingSink final : public PixelSink {
public:
    RecordingSink(int width, int height)
        : width_(width), height_(height),
          pixels(static_cast<std::size_t>(height),
                 std::vector<std::uint8_t>(static_cast<std::size_t>(width), Untouched)) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPixel(int x, int y, std::uint8_t grey) override {
        // The failure is recorded and the write skipped, because indexing the vectors with such a
        // coordinate would be undefined behaviour.
        if (x < 0 || x >= width_ || y < 0 || y >= height_) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies outside the sink";
            return;
        }
        pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = grey;
    }

private:
    int width_;
    int height_;

public:
    // Indexed by row first, then column, in the same layout as PaintCase::expected, so the two
    // compare directly.
    Rows pixels;
};

struct PaintCase {
    std::string name;
    GlyphRecord glyph;
    std::int32_t height;
    int sinkWidth;
    int sinkHeight;
    Rows expected;
};

class PaintGlyphTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintGlyphTest, PaintsTheGreysOfTheNibbles) {
    const PaintCase& row = GetParam();
    RecordingSink sink(row.sinkWidth, row.sinkHeight);
    PaintGlyph(row.glyph, row.height, sink);
    EXPECT_EQ(sink.pixels, row.expected);
}

// A one-letter alias that keeps the expected rows of the table readable.
constexpr std::uint8_t U = Untouched;

// HighNibbleIsTheLeftPixel traces as 0x7A giving 7 * 16 + 8 = 120 on the left and 10 * 16 + 8 =
// 168 on the right. In the odd-width cases the padding nibble is F, which would show as 248 one
// column too far. The last case claims three rows but has one byte, so painting must end after row
// 0.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, PaintGlyphTest,
    ::testing::Values(
        PaintCase{"AllSixteenLevelsLeftToRight",
                  {16, 8, 0, 0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
                  1,
                  16,
                  1,
                  {{8, 24, 40, 56, 72, 88, 104, 120, 136, 152, 168, 184, 200, 216, 232, 248}}},
        PaintCase{"FullInkThenGround", {2, 1, 0, 0, {0xF0}}, 1, 2, 1, {{248, 8}}},
        PaintCase{"HighNibbleIsTheLeftPixel", {2, 1, 0, 0, {0x7A}}, 1, 2, 1, {{120, 168}}},
        PaintCase{"RowsTopFirstWidthBytesApart",
                  {3, 2, 0, 0, {0x12, 0x3F, 0x45, 0x6F}},
                  2,
                  3,
                  2,
                  {{24, 40, 56}, {72, 88, 104}}},
        PaintCase{"OddWidthNeverShowsTheLastLowNibble",
                  {5, 3, 0, 0, {0x01, 0x23, 0x4F, 0x56, 0x78, 0x9F}},
                  2,
                  5,
                  2,
                  {{8, 24, 40, 56, 72}, {88, 104, 120, 136, 152}}},
        PaintCase{"HeightZeroPaintsNothing", {2, 1, 0, 0, {}}, 0, 2, 1, {{U, U}}},
        PaintCase{"WidthBytesZeroPaintsNothing", {2, 0, 0, 0, {}}, 1, 2, 1, {{U, U}}},
        PaintCase{
            "ColumnsBeyondTheBytesStayUnpainted", {4, 1, 0, 0, {0xF0}}, 1, 4, 1, {{248, 8, U, U}}},
        PaintCase{"WiderThanTheSinkShowsItsLeftPart",
                  {6, 3, 0, 0, {0x12, 0x34, 0x56}},
                  1,
                  3,
                  1,
                  {{24, 40, 56}}},
        PaintCase{"TallerThanTheSinkShowsItsTopPart",
                  {2, 1, 0, 0, {0x12, 0x34, 0x56}},
                  3,
                  2,
                  1,
                  {{24, 40}}},
        PaintCase{"PixelBytesShortOfTheHeightStopAtTheirEnd",
                  {2, 1, 0, 0, {0x12}},
                  3,
                  2,
                  3,
                  {{24, 40}, {U, U}, {U, U}}}),
    CaseName{});

} // namespace
} // namespace zarnik::testing
