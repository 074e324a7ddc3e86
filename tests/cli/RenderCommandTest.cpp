#include "CliRun.hpp"

#include "CaseName.hpp"

#include <QImage>

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

struct SheetCase {
    const char* name;
    Bytes font;
    std::vector<std::string> options;
    const char* golden;
    friend void PrintTo(const SheetCase& row, std::ostream* out) { *out << row.name; }
};

class RenderGoldenTest : public ::testing::TestWithParam<SheetCase> {};

// Compared by their pixels, so that another PNG encoder's bytes would do as well.
TEST_P(RenderGoldenTest, DrawsTheSheetOfItsGoldenPicture) {
    ScratchFolder folder;
    WriteFileBytes(folder / "font.fnt", GetParam().font);
    std::vector<std::string> arguments{"render", "@font.fnt", "-o", "@sheet.png"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const CliRun run = RunCli(folder, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    const QImage golden(QString::fromStdString(CliDataFile(GetParam().golden).string()));
    const QImage sheet(QString::fromStdString((folder / "sheet.png").string()));
    ASSERT_FALSE(golden.isNull());
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.size(), golden.size());
    EXPECT_TRUE(sheet.convertToFormat(QImage::Format_RGB32) ==
                golden.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, RenderGoldenTest,
    ::testing::Values(SheetCase{"TwoGlyphOneToOne", TwoGlyphFont(), {}, "two-glyph.sheet.png"},
                      // Two rows, glyphs from 0 to 12 pixels wide, every nibble in use.
                      SheetCase{"EighteenGlyphsScaledByThree",
                                PatternFont(18, 3),
                                {"--scale", "3"},
                                "pattern-18.scale3.sheet.png"}),
    CaseName{});

// Widths and heights that no pixel data backs cost nothing: the cells are as large as the
// glyphs show, which is their number labels alone.
struct ShowsNothingCase {
    const char* name;
    Bytes font;
    friend void PrintTo(const ShowsNothingCase& row, std::ostream* out) { *out << row.name; }
};

class RenderShowsNothingTest : public ::testing::TestWithParam<ShowsNothingCase> {};

TEST_P(RenderShowsNothingTest, DrawsOnlyTheLabels) {
    ScratchFolder folder;
    WriteFileBytes(folder / "font.fnt", GetParam().font);
    const CliRun run = RunCli(folder, {"render", "@font.fnt", "-o", "@sheet.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage sheet(QString::fromStdString((folder / "sheet.png").string()));
    const QImage labels(QString::fromStdString(CliDataFile("two-glyph.sheet.png").string()));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_LE(sheet.width(), labels.width());
    EXPECT_LT(sheet.height(), labels.height() * 14);
}

FontBytes TallFont() {
    return FontBytes({32751, 0, 0, 0, 0});
}

Bytes ManyEmptyGlyphs() {
    FontBytes font = TallFont();
    for (int n = 0; n < 223; ++n) {
        font.Glyph({2046, 0, 0, 0, {}});
    }
    return font.bytes();
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, RenderShowsNothingTest,
    ::testing::Values(
        ShowsNothingCase{"OneWideGlyphWithoutBytes", TallFont().Glyph({2046, 0, 0, 0, {}}).bytes()},
        ShowsNothingCase{"ManyWideGlyphsWithoutBytes", ManyEmptyGlyphs()},
        ShowsNothingCase{"NegativeWidth",
                         FontBytes({2, 0, 0, 0, 0}).Glyph({-5, 1, 0, 0, {0x12, 0x34}}).bytes()}),
    CaseName{});

TEST(RenderCommandTest, ReplacesAnExistingPicture) {
    ScratchFolder folder;
    WriteFileBytes(folder / "font.fnt", TwoGlyphFont());
    WriteFileBytes(folder / "sheet.png", {1, 2, 3});
    const CliRun run = RunCli(folder, {"render", "@font.fnt", "-o", "@sheet.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(QImage(QString::fromStdString((folder / "sheet.png").string())).isNull());
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"font.fnt", "sheet.png", "stderr", "stdout"}));
}

} // namespace
} // namespace zarnik::testing
