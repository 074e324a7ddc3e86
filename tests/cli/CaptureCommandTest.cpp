/*
 * Runs the capture command on a small font and checks that the chosen glyph becomes what
 * EditorCapture gives for the same font, style and text, while the header, the other glyphs and
 * the input file stay as they were. The expected glyph is made at run time in the test's own
 * process, so no stored pixels depend on the installed version of the family. A second test asks
 * for a size of another height and checks the sizes that the refusal offers instead.
 */
#include "CliRun.hpp"
#include "EditorCapture.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace zarnik::testing {
namespace {

// 12 points at 96 dpi.
constexpr int PixelSize = 16;
const QString Family = QStringLiteral("DejaVu Sans");

// Three glyphs as high as the family's line at 12 points, with spacing of their own.
Bytes FontOfTheFamilysHeight() {
    // The height is measured here because capture refuses a font whose Height differs from the
    // family's line height at the given size.
    const std::int32_t height = LineHeight(EditorFont(Family, PixelSize));
    FontBytes font({height, 9, 1, 2, 3});
    for (int n = 1; n <= 3; ++n) {
        font.Glyph(PatternGlyph(n, 5, 3, height));
    }
    return font.bytes();
}

// styleOptions and style have to say the same: the first goes to the command line, the second to
// the expected capture.
struct CaptureCase {
    const char* name;
    std::vector<std::string> styleOptions;
    FontStyle style;
    const char* text;
    friend void PrintTo(const CaptureCase& row, std::ostream* out) { *out << row.name; }
};

class CaptureCommandTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureCommandTest, ReplacesTheGlyphByTheEditorsCaptureOfTheText) {
    ScratchFolder folder;
    const Bytes original = FontOfTheFamilysHeight();
    WriteFileBytes(folder / "font.fnt", original);
    std::vector<std::string> arguments{"capture", "@font.fnt",          "--glyph", "2",
                                       "--font",  Family.toStdString(), "--size",  "12",
                                       "--text",  GetParam().text,      "-o",      "@out.fnt"};
    arguments.insert(arguments.end(), GetParam().styleOptions.begin(),
                     GetParam().styleOptions.end());
    const CliRun run = RunCli(folder, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    const FontDocument before = LoadedFont(folder / "font.fnt");
    const FontDocument after = LoadedFont(folder / "out.fnt");
    // Glyph numbers on the command line count from 1 and Glyph counts from 0, so --glyph 2 is
    // Glyph(1).
    const CapturedGlyph expected =
        EditorCapture(EditorFont(Family, PixelSize, GetParam().style),
                      QString::fromUtf8(GetParam().text), before.Glyph(1));
    ASSERT_EQ(after.GlyphCount(), 3);
    EXPECT_EQ(after.Header(), before.Header());
    EXPECT_EQ(after.Glyph(0), before.Glyph(0));
    EXPECT_EQ(after.Glyph(1), expected.glyph);
    EXPECT_EQ(after.Glyph(2), before.Glyph(2));
    EXPECT_EQ(ReadFileBytes(folder / "font.fnt"), original);
}

// The two characters of the bold row are three bytes: D0 96 is one letter, and g ends the escape
// since it is no hex digit. An empty text is a valid capture as well.
INSTANTIATE_TEST_SUITE_P(Texts, CaptureCommandTest,
                         ::testing::Values(CaptureCase{"OneLetter", {}, {}, "A"},
                                           CaptureCase{"BoldStrikeOutTwoCharacters",
                                                       {"--bold", "--strikeout"},
                                                       {true, false, false, true},
                                                       "\xD0\x96g"},
                                           CaptureCase{"ItalicUnderlinedThreeCharacters",
                                                       {"--italic", "--underline"},
                                                       {false, true, true, false},
                                                       "W|j"},
                                           CaptureCase{"EmptyText", {}, {}, ""}),
                         CaseName{});

TEST(CaptureHeightTest, OtherHeightIsRefusedWithTheSizesThatHaveTheFontsHeight) {
    ScratchFolder folder;
    WriteFileBytes(folder / "font.fnt", FontOfTheFamilysHeight());
    // 20 points are 20 x 96 / 72, about 27 pixels, against the 16 that gave the font its height.
    const CliRun run =
        RunCli(folder, {"capture", "@font.fnt", "--glyph", "1", "--font", Family.toStdString(),
                        "--size", "20", "--text", "A", "-o", "@out.fnt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.fnt"));

    const std::int32_t height = LineHeight(EditorFont(Family, PixelSize));
    const std::string listed = "with that line height: ";
    const std::size_t list = run.err.find(listed);
    ASSERT_NE(list, std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Height is " + std::to_string(height)), std::string::npos) << run.err;
    const std::string sizes = run.err.substr(list + listed.size());
    EXPECT_NE(sizes.find("12 pt"), std::string::npos) << sizes;
    static const std::regex size(R"(([0-9]+(\.5)?) pt)");
    int count = 0;
    for (auto match = std::sregex_iterator(sizes.begin(), sizes.end(), size);
         match != std::sregex_iterator(); ++match, ++count) {
        const double points = std::stod((*match)[1].str());
        // Points become pixels at 96 dpi, rounded: 12 x 96 / 72 = 16, and 10.5 gives 14. A size
        // that is offered has to reproduce the height here too.
        const int pixels = static_cast<int>(std::lround(points * 96 / 72));
        EXPECT_EQ(LineHeight(EditorFont(Family, pixels)), height) << points << " pt";
    }
    // The loop checks nothing when no size matches the pattern, so at least one is required.
    EXPECT_GE(count, 1);
}

} // namespace
} // namespace zarnik::testing
