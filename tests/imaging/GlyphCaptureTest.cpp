/*
 * Checks how CaptureGlyph turns a drawn text into a packed glyph. FakeRaster stands in for the
 * real drawing: its size is fixed, its colours come from a function of x and y, and it logs what
 * it is asked. The table cases compare the whole result, with two pixels to a byte, the left one
 * in the high nibble, and the spacing taken from the glyph passed in. The two plain tests then use
 * the logs to pin the order of the pixel reads and the text that is measured.
 */
#include "GlyphCapture.hpp"
#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zarnik::testing {
namespace {

// A raster of given measures whose colours come from a function, recording every read.
class FakeRaster final : public TestSymbolRaster {
public:
    using Colors = std::uint32_t (*)(std::int32_t x, std::int32_t y);

    // Colors is a plain function pointer, so the lambdas passed here must capture nothing.
    FakeRaster(std::int32_t width, std::int32_t height, Colors colors)
        : width_(width), height_(height), colors_(colors) {}

    std::int32_t TextWidth(const std::string& text) override {
        measured.push_back(text);
        return width_;
    }
    std::int32_t TextHeight(const std::string& text) override {
        measured.push_back(text);
        return height_;
    }
    std::uint32_t PixelColor(std::int32_t x, std::int32_t y) override {
        reads.emplace_back(x, y);
        return colors_(x, y);
    }

    // Texts passed to either measuring method, in call order, whichever of the two was called.
    std::vector<std::string> measured;
    std::vector<std::pair<std::int32_t, std::int32_t>> reads;

private:
    std::int32_t width_;
    std::int32_t height_;
    Colors colors_;
};

constexpr std::uint32_t White = 0x00FFFFFF;
constexpr std::uint32_t Black = 0x00000000;

// Red r in the low byte, with green and blue set to what must be ignored.
constexpr std::uint32_t Red(std::uint32_t r) {
    // Green is 0xCD and blue 0xAB, so a capture that looked at the wrong byte would show ink even
    // for Red(0).
    return 0x00ABCD00 | r;
}

struct CaptureCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    FakeRaster::Colors colors;
    std::int32_t widthBytes;
    std::vector<std::uint8_t> pixels;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const CaptureCase& row, std::ostream* out) { *out << row.name; }
};

class CaptureGlyphTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureGlyphTest, PacksTheTopFourBitsOfRedTwoPixelsToAByte) {
    const CaptureCase& row = GetParam();
    FakeRaster raster(row.width, row.height, row.colors);
    // The glyph passed in has measures 9 and 5 and three pixel bytes that no case expects, so a
    // value left over from it shows up. Only its spacing, -3 and 4, must survive.
    const CapturedGlyph captured = CaptureGlyph(raster, "Ab", {9, 5, -3, 4, {1, 2, 3}});

    EXPECT_EQ(captured.height, row.height);
    EXPECT_EQ(captured.glyph.WidthPixels, row.width);
    EXPECT_EQ(captured.glyph.WidthBytes, row.widthBytes);
    EXPECT_EQ(captured.glyph.SpaceLeft, -3);
    EXPECT_EQ(captured.glyph.SpaceRight, 4);
    EXPECT_EQ(captured.glyph.Pixels, row.pixels);
}

// In EvenWidthRowsTopFirst a row takes 2 bytes, so pixel (3, 1) falls in the low nibble of byte 1
// * 2 + 3 / 2 = 3, giving 0x0F there. The empty text keeps its height of 14 although it has no
// pixel bytes, and its raster is all white so that a stray read would appear as ink.
INSTANTIATE_TEST_SUITE_P(
    Rasters, CaptureGlyphTest,
    ::testing::Values(
        CaptureCase{"WhiteThenBlack",
                    2,
                    1,
                    [](std::int32_t x, std::int32_t) { return x == 0 ? White : Black; },
                    1,
                    {0xF0}},
        CaptureCase{"BlackThenWhite",
                    2,
                    1,
                    [](std::int32_t x, std::int32_t) { return x == 0 ? Black : White; },
                    1,
                    {0x0F}},
        CaptureCase{"RedThresholds",
                    6,
                    1,
                    [](std::int32_t x, std::int32_t) {
                        // Shifting right by four gives 15, 8, 7, 1, 0, 0, hence F8 71 00. The
                        // array needs no seventh entry because the width is even and no column
                        // past the text is read.
                        constexpr std::uint32_t reds[] = {255, 128, 127, 16, 15, 0};
                        return Red(reds[x]);
                    },
                    3,
                    {0xF8, 0x71, 0x00}},
        CaptureCase{"GreenAndBlueAreNotInk",
                    2,
                    1,
                    [](std::int32_t, std::int32_t) { return std::uint32_t{0x00FFFF00}; },
                    1,
                    {0x00}},
        CaptureCase{"OddWidthTakesTheColumnRightOfTheText",
                    5,
                    2,
                    [](std::int32_t x, std::int32_t y) {
                        // The nibble equals x + 2 * y. Row 0 gives 0 to 5 and row 1 gives 2 to 7,
                        // where the last nibble of each row comes from column 5, one past the
                        // width of 5.
                        return Red(static_cast<std::uint32_t>(16 * (x + 2 * y)));
                    },
                    3,
                    {0x01, 0x23, 0x45, 0x23, 0x45, 0x67}},
        CaptureCase{"EvenWidthRowsTopFirst",
                    4,
                    3,
                    [](std::int32_t x, std::int32_t y) { return y == 1 && x == 3 ? White : Black; },
                    2,
                    {0x00, 0x00, 0x00, 0x0F, 0x00, 0x00}},
        CaptureCase{"EmptyTextIsAGlyphWithoutPixels",
                    0,
                    14,
                    [](std::int32_t, std::int32_t) { return White; },
                    0,
                    {}}),
    CaseName{});

TEST(CaptureGlyphTest, ReadsRowByRowLeftToRightEvenColumnFirst) {
    FakeRaster raster(3, 2, [](std::int32_t, std::int32_t) { return Black; });
    CaptureGlyph(raster, "x", {});
    // Width 3 is rounded up to whole bytes, so column 3 is read as well, and a row is finished
    // before the next one starts.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected{
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
    EXPECT_EQ(raster.reads, expected);
}

TEST(CaptureGlyphTest, MeasuresTheTextItIsGiven) {
    FakeRaster raster(1, 1, [](std::int32_t, std::int32_t) { return Black; });
    CaptureGlyph(raster, "Щя", {});
    // Without this the loop below would pass on an empty log and prove nothing.
    ASSERT_FALSE(raster.measured.empty());
    for (const std::string& text : raster.measured) {
        EXPECT_EQ(text, "Щя");
    }
}

} // namespace
} // namespace zarnik::testing
