#include "CliRun.hpp"
#include "EditorCapture.hpp"

#include "CaseName.hpp"
#include "FontSizes.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace zarnik::testing {
namespace {

struct FitCase {
    const char* name;
    const char* family;
    std::int32_t height;
    // A size in pixels given with --size, far below the height; else the largest that fits.
    std::optional<int> pixels;
    friend void PrintTo(const FitCase& row, std::ostream* out) { *out << row.name; }
};

// Letters that stand on the baseline with a flat foot, then letters that go below it.
const std::u32string FlatFooted = U"HEILTZ";
const std::u32string Descending = U"gjy";

unsigned Intensity(const GlyphRecord& glyph, int x, int y) {
    const std::uint8_t byte = glyph.Pixels[static_cast<std::size_t>(y * glyph.WidthBytes + x / 2)];
    return x % 2 == 0 ? byte >> 4 : byte & 0x0Fu;
}

bool RowHasInk(const GlyphRecord& glyph, int y) {
    for (int x = 0; x < glyph.WidthPixels; ++x) {
        if (Intensity(glyph, x, y) > 0) {
            return true;
        }
    }
    return false;
}

// The lowest row with ink, or -1.
int LowestInkedRow(const GlyphRecord& glyph, int height) {
    for (int y = height - 1; y >= 0; --y) {
        if (RowHasInk(glyph, y)) {
            return y;
        }
    }
    return -1;
}

// What new tells of the fitted size: pixels, line height, rows above and below.
struct FitReport {
    int pixels = 0;
    int lineHeight = 0;
    int above = 0;
    int below = 0;
};

std::optional<FitReport> ReportIn(const std::string& err, std::int32_t height) {
    const std::regex form(" at ([0-9]+) pixels has the line height ([0-9]+), placed in cells of " +
                          std::to_string(height) +
                          " rows with ([0-9]+) blank above and ([0-9]+) below");
    std::smatch match;
    if (!std::regex_search(err, match, form)) {
        return std::nullopt;
    }
    return FitReport{std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]),
                     std::stoi(match[4])};
}

class NewFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(NewFitTest, LargestLineWithinTheHeightOnOneBaseline) {
    const FitCase& row = GetParam();
    const QString family = QString::fromUtf8(row.family);
    const std::u32string characters = FlatFooted + Descending;
    ScratchFolder folder;
    std::vector<std::string> arguments{
        "new",
        "--fit",
        "--font",
        row.family,
        "--height",
        std::to_string(row.height),
        "--chars",
        QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()))
            .toStdString(),
        "-o",
        "@fit.fnt"};
    if (row.pixels) {
        arguments.insert(arguments.end(), {"--size", std::to_string(*row.pixels) + "px"});
    }
    const CliRun run = RunCli(folder, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<FitReport> report = ReportIn(run.err, row.height);
    ASSERT_TRUE(report) << run.err;

    // The size given, else the largest whose line is at most the height.
    const QFont font = EditorFont(family, report->pixels);
    EXPECT_EQ(LineHeight(font), report->lineHeight);
    EXPECT_LE(report->lineHeight, row.height);
    if (row.pixels) {
        EXPECT_EQ(report->pixels, *row.pixels);
    } else {
        EXPECT_GT(LineHeight(EditorFont(family, report->pixels + 1)), row.height);
    }
    EXPECT_EQ(report->above + report->lineHeight + report->below, row.height);
    // The spare rows split as the baseline splits the line, to the nearest row.
    const LineMetrics line = LineMetricsOf(font);
    const int spare = row.height - report->lineHeight;
    EXPECT_LE(2 * std::abs(report->above * report->lineHeight - spare * line.ascent),
              report->lineHeight);

    const FontDocument document = LoadedFont(folder / "fit.fnt");
    ASSERT_EQ(document.GlyphCount(), static_cast<int>(characters.size()));
    EXPECT_EQ(document.Header().Height, row.height);
    const int baselineRow = report->above + line.ascent;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const GlyphRecord& glyph = document.Glyph(static_cast<int>(i));
        SCOPED_TRACE("glyph " + std::to_string(i + 1));
        EXPECT_EQ(glyph.Pixels.size(), static_cast<std::size_t>(glyph.WidthBytes * row.height));
        EXPECT_EQ(glyph, RenderGlyph(font, QString::fromUcs4(&characters[i], 1), {},
                                     FitCell(font, row.height))
                             .glyph);
        for (int y = 0; y < row.height; ++y) {
            if (y < report->above || y >= report->above + report->lineHeight) {
                EXPECT_FALSE(RowHasInk(glyph, y)) << "spare row " << y;
            }
        }
        const int lowest = LowestInkedRow(glyph, row.height);
        if (i < FlatFooted.size()) {
            EXPECT_EQ(lowest, baselineRow - 1) << "a flat foot stands on the baseline";
        } else {
            EXPECT_GE(lowest, baselineRow) << "a descender goes below the baseline";
        }
    }

    // capture --fit puts a text on the same baseline.
    const CliRun capture =
        RunCli(folder, {"capture", "@fit.fnt", "--glyph", "2", "--font", row.family, "--size",
                        std::to_string(report->pixels) + "px", "--fit", "--text", "LH", "-o",
                        "@captured.fnt"});
    ASSERT_EQ(capture.exitCode, 0) << capture.err;
    const GlyphRecord captured = LoadedFont(folder / "captured.fnt").Glyph(1);
    EXPECT_EQ(captured,
              RenderGlyph(font, QStringLiteral("LH"), document.Glyph(1), FitCell(font, row.height))
                  .glyph);
    EXPECT_EQ(LowestInkedRow(captured, row.height), baselineRow - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, NewFitTest,
    ::testing::Values(FitCase{"DejaVuSans8", "DejaVu Sans", 8, std::nullopt},
                      FitCase{"DejaVuSans12", "DejaVu Sans", 12, std::nullopt},
                      FitCase{"DejaVuSans16", "DejaVu Sans", 16, std::nullopt},
                      FitCase{"DejaVuSans48", "DejaVu Sans", 48, std::nullopt},
                      FitCase{"LiberationSans8", "Liberation Sans", 8, std::nullopt},
                      FitCase{"LiberationSans12", "Liberation Sans", 12, std::nullopt},
                      FitCase{"LiberationSans16", "Liberation Sans", 16, std::nullopt},
                      FitCase{"LiberationSans48", "Liberation Sans", 48, std::nullopt},
                      FitCase{"DejaVuSans20PixelsIn48", "DejaVu Sans", 48, 20},
                      FitCase{"LiberationSans9PixelsIn30", "Liberation Sans", 30, 9}),
    CaseName{});

struct InkFitCase {
    const char* name;
    const char* family;
    std::int32_t height;
    const char* characters;
    // Those that stand on the baseline with a flat foot.
    const char* flatFooted;
    // The rows the ink must take where the sizes give exactly the height; else none.
    std::optional<int> inkRows;
    friend void PrintTo(const InkFitCase& row, std::ostream* out) { *out << row.name; }
};

// The rows with ink, first and last, of a glyph; none without ink.
std::optional<std::pair<int, int>> InkedRows(const GlyphRecord& glyph, int height) {
    std::optional<std::pair<int, int>> rows;
    for (int y = 0; y < height; ++y) {
        if (RowHasInk(glyph, y)) {
            rows = std::pair(rows ? rows->first : y, y);
        }
    }
    return rows;
}

// The ink of the characters drawn in their line, first and last row.
std::pair<int, int> InkInTheLine(const QFont& font, const std::u32string& characters) {
    std::pair<int, int> ink{LineHeight(font), -1};
    for (const char32_t c : characters) {
        const GlyphRecord glyph = RenderGlyph(font, QString::fromUcs4(&c, 1)).glyph;
        if (const auto rows = InkedRows(glyph, LineHeight(font))) {
            ink = {std::min(ink.first, rows->first), std::max(ink.second, rows->second)};
        }
    }
    return ink;
}

class NewFitInkTest : public ::testing::TestWithParam<InkFitCase> {};

TEST_P(NewFitInkTest, LargestInkWithinTheHeightOnOneBaseline) {
    const InkFitCase& row = GetParam();
    const QString family = QString::fromUtf8(row.family);
    const std::u32string characters = QString::fromUtf8(row.characters).toStdU32String();
    ScratchFolder folder;
    const CliRun run =
        RunCli(folder, {"new", "--fit-ink", "--font", row.family, "--height",
                        std::to_string(row.height), "--chars", row.characters, "-o", "@ink.fnt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::regex form(" at ([0-9]+) pixels has the line height ([0-9]+) and ink ([0-9]+) rows "
                          "high, placed in cells of " +
                          std::to_string(row.height) +
                          " rows with ([0-9]+) blank above and ([0-9]+) below");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.err, match, form)) << run.err;
    const int pixels = std::stoi(match[1]);
    const int inkRows = std::stoi(match[3]);
    const int above = std::stoi(match[4]);
    const int below = std::stoi(match[5]);

    // The largest size whose ink fits, the spare rows split evenly, the odd one below.
    const QFont font = EditorFont(family, pixels);
    const auto [inkTop, inkBottom] = InkInTheLine(font, characters);
    EXPECT_EQ(inkBottom - inkTop + 1, inkRows);
    EXPECT_LE(inkRows, row.height);
    if (pixels < LargestPixelSize()) {
        const auto [largerTop, largerBottom] =
            InkInTheLine(EditorFont(family, pixels + 1), characters);
        EXPECT_GT(largerBottom - largerTop + 1, row.height);
    }
    if (row.inkRows) {
        EXPECT_EQ(inkRows, *row.inkRows);
    }
    EXPECT_EQ(above + inkRows + below, row.height);
    EXPECT_TRUE(below == above || below == above + 1);

    const FontDocument document = LoadedFont(folder / "ink.fnt");
    ASSERT_EQ(document.GlyphCount(), static_cast<int>(characters.size()));
    const TextCell cell{row.height, above - inkTop};
    std::pair<int, int> ink{row.height, -1};
    std::optional<int> foot;
    const std::u32string flatFooted = QString::fromUtf8(row.flatFooted).toStdU32String();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        SCOPED_TRACE("glyph " + std::to_string(i + 1));
        const GlyphRecord& glyph = document.Glyph(static_cast<int>(i));
        EXPECT_EQ(glyph, RenderGlyph(font, QString::fromUcs4(&characters[i], 1), {}, cell).glyph);
        const auto rows = InkedRows(glyph, row.height);
        if (rows) {
            ink = {std::min(ink.first, rows->first), std::max(ink.second, rows->second)};
        }
        if (rows && flatFooted.find(characters[i]) != std::u32string::npos) {
            EXPECT_EQ(rows->second, foot.value_or(rows->second)) << "a flat foot off the baseline";
            foot = rows->second;
        }
    }
    EXPECT_EQ(ink, std::pair(above, row.height - 1 - below));
}

INSTANTIATE_TEST_SUITE_P(
    Heights, NewFitInkTest,
    ::testing::Values(
        InkFitCase{"DigitsLiberationSans24", "Liberation Sans", 24, "0123456789", "124", 24},
        InkFitCase{"DigitsLiberationSans8", "Liberation Sans", 8, "0123456789", "124", 8},
        InkFitCase{"DigitsDejaVuSans16", "DejaVu Sans", 16, "0123456789", "124", 16},
        InkFitCase{"DigitsDejaVuSans48", "DejaVu Sans", 48, "0123456789", "124", 48},
        // The digits of 32 pixels take 23 rows, those of 33 pixels 25.
        InkFitCase{"DigitsDejaVuSans24", "DejaVu Sans", 24, "0123456789", "124", 23},
        InkFitCase{"LettersDejaVuSans20", "DejaVu Sans", 20, "HEILTZgjy", "HEILTZ", 20},
        InkFitCase{"LargestSizeInside400", "Liberation Sans", 400, "0123456789", "124",
                   std::nullopt}),
    CaseName{});

struct SizeRefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
    friend void PrintTo(const SizeRefusalCase& row, std::ostream* out) { *out << row.name; }
};

class SizeRefusalTest : public ::testing::TestWithParam<SizeRefusalCase> {};

TEST_P(SizeRefusalTest, WritesNothingAndSaysWhy) {
    ScratchFolder folder;
    // 100 000 000 rows and three glyphs of no bytes: 68 bytes that ask for huge cells.
    FontBytes tall({100'000'000, 1, 0, 0, 0});
    for (int n = 0; n < 3; ++n) {
        tall.Glyph(GlyphRecord{});
    }
    WriteFileBytes(folder / "tall1e8.fnt", tall.bytes());
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.insert(arguments.end(), {"-o", "@out.fnt"});
    const CliRun run = RunCli(folder, arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.fnt"));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeRefusalTest,
    ::testing::Values(
        SizeRefusalCase{
            "NewSizeOfAnotherLineHeight",
            {"new", "--font", "DejaVu Sans", "--height", "20", "--chars", "H", "--size", "12"},
            1,
            "DejaVu Sans at 12 pt (16 pixels) has the line height 19, not 20; sizes "
            "of DejaVu Sans with the line height 20: 13 pt"},
        SizeRefusalCase{"NewFitSizeHigherThanTheCell",
                        {"new", "--fit", "--font", "DejaVu Sans", "--height", "12", "--chars", "H",
                         "--size", "30px"},
                        1,
                        "DejaVu Sans at 30 pixels has the line height 35, more than 12"},
        SizeRefusalCase{
            "NewSizeInAnotherUnit",
            {"new", "--font", "DejaVu Sans", "--height", "12", "--chars", "H", "--size", "16pt"},
            2,
            "--size takes a whole or half size in points up to 400, such as 12 or "
            "10.5, or a size in pixels up to 533, such as 16px"},
        SizeRefusalCase{"CaptureFitLineHigherThanTheFont",
                        {"capture", FontDataFile("two-glyph.fnt"), "--glyph", "1", "--fit",
                         "--font", "DejaVu Sans", "--size", "12", "--text", "A"},
                        1,
                        "the line of DejaVu Sans at 12 pt is 19 pixels high, more than the font's "
                        "Height of 2"},
        SizeRefusalCase{
            "NewFitAboveTheEditorsLargestHeight",
            {"new", "--fit", "--font", "DejaVu Sans", "--height", "401", "--chars", "W"},
            2,
            "--height takes at most 400 pixels with --fit or --fit-ink"},
        SizeRefusalCase{
            "NewFitAtAHeightOfGigabytes",
            {"new", "--fit", "--font", "DejaVu Sans", "--height", "8200000", "--chars", "W"},
            2,
            "--height takes at most 400 pixels with --fit or --fit-ink"},
        SizeRefusalCase{
            "NewFitInkAboveTheEditorsLargestHeight",
            {"new", "--fit-ink", "--font", "DejaVu Sans", "--height", "2147483647", "--chars", "A"},
            2,
            "--height takes at most 400 pixels with --fit or --fit-ink"},
        SizeRefusalCase{"NewFitAndFitInk",
                        {"new", "--fit", "--fit-ink", "--font", "DejaVu Sans", "--height", "16",
                         "--chars", "A"},
                        2,
                        "--fit and --fit-ink exclude each other"},
        SizeRefusalCase{"NewFitInkSizeWithHigherInk",
                        {"new", "--fit-ink", "--font", "DejaVu Sans", "--height", "10", "--chars",
                         "0123456789", "--size", "30px"},
                        1,
                        "the ink of CHARS in DejaVu Sans at 30 pixels is 22 rows high, more "
                        "than 10"},
        SizeRefusalCase{"CaptureFitCellOverTheBudget",
                        {"capture", "@tall1e8.fnt", "--glyph", "1", "--fit", "--font",
                         "DejaVu Sans", "--size", "400", "--text", "W"},
                        2,
                        "a cell of 100000000 rows makes a glyph of more than 256 MiB"},
        SizeRefusalCase{"CaptureFitInkCellOverTheBudget",
                        {"capture", "@tall1e8.fnt", "--glyph", "1", "--fit-ink", "--font",
                         "DejaVu Sans", "--text", "W"},
                        2,
                        "a cell of 100000000 rows makes a glyph of more than 256 MiB"},
        SizeRefusalCase{"CaptureFitInkHigherThanTheFont",
                        {"capture", FontDataFile("two-glyph.fnt"), "--glyph", "1", "--fit-ink",
                         "--font", "DejaVu Sans", "--size", "12", "--text", "A"},
                        1,
                        "rows high, more than the font's Height of 2"},
        SizeRefusalCase{"CaptureWithoutASize",
                        {"capture", FontDataFile("two-glyph.fnt"), "--glyph", "1", "--fit",
                         "--font", "DejaVu Sans", "--text", "A"},
                        2,
                        "capture needs --size"},
        SizeRefusalCase{"CaptureNoPixels",
                        {"capture", FontDataFile("two-glyph.fnt"), "--glyph", "1", "--font",
                         "DejaVu Sans", "--size", "0px", "--text", "A"},
                        2,
                        "--size takes"}),
    CaseName{});

} // namespace
} // namespace zarnik::testing
