#include "CliRun.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace zarnik::testing {
namespace {

TEST(CliTest, LogPrintsTheStructureLogOfTheFile) {
    ScratchFolder folder;
    const CliRun run = RunCli(folder, {"log", FontDataFile("worked-example.fnt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, FileText(FontDataFile("worked-example.load.log")));
    EXPECT_EQ(run.err, "");
}

TEST(CliTest, ResaveWritesACopyAndPrintsTheLinesOfBothSteps) {
    ScratchFolder folder;
    const CliRun run = RunCli(
        folder, {"resave", FontDataFile("worked-example.fnt"), (folder / "copy.fnt").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, FileText(FontDataFile("worked-example.load.log")) +
                           FileText(FontDataFile("worked-example.save.log")));
    EXPECT_EQ(ReadFileBytes(folder / "copy.fnt"), WorkedExampleFont());
}

TEST(CliTest, CutShortFileIsReadWithAWarning) {
    ScratchFolder folder;
    Bytes bytes = WorkedExampleFont();
    bytes.resize(bytes.size() - 1);
    WriteFileBytes(folder / "cut.fnt", bytes);
    const CliRun run = RunCli(folder, {"log", (folder / "cut.fnt").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("Файл обрывается внутри символа 2"), std::string::npos) << run.err;
}

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* errorMentions;
    friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }
};

class CliFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Every run may name these files; out.fnt and out.png stand for an earlier output.
void WriteFixtures(const ScratchFolder& folder) {
    WriteFileBytes(folder / "short.fnt", {1, 2, 3});
    WriteFileBytes(folder / "wide.fnt",
                   FontBytes({2, 0, 0, 0, 0}).Glyph({1 << 20, 0, 0, 0, {}}).bytes());
    WriteFileBytes(folder / "out.fnt", {7, 7});
    WriteFileBytes(folder / "out.png", {7, 7});
}

TEST_P(CliFailureTest, ExitsWithItsCodeSaysWhyAndWritesNothing) {
    ScratchFolder folder;
    WriteFixtures(folder);
    const CliRun run = RunCli(folder, GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().errorMentions), std::string::npos) << run.err;
    if (run.exitCode == 2) {
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"out.fnt", "out.png", "short.fnt",
                                                          "stderr", "stdout", "wide.fnt"}));
    EXPECT_EQ(ReadFileBytes(folder / "out.fnt"), (Bytes{7, 7}));
    EXPECT_EQ(ReadFileBytes(folder / "out.png"), (Bytes{7, 7}));
}

const std::string WorkedExample = FontDataFile("worked-example.fnt");

// The arguments with an option's value replaced, or the option left out when its value is none.
std::vector<std::string> With(std::vector<std::string> arguments, const std::string& option,
                              std::optional<std::string> value) {
    const auto place = std::find(arguments.begin(), arguments.end(), option);
    if (!value) {
        arguments.erase(place, place + 2);
    } else if (place == arguments.end()) {
        arguments.insert(arguments.end(), {option, *value});
    } else {
        *(place + 1) = *value;
    }
    return arguments;
}

// DejaVu Sans has the worked example's Height of 2 at 1.5 points.
std::vector<std::string> Capture(const std::string& option, std::optional<std::string> value) {
    return With({"capture", WorkedExample, "--glyph", "1", "--font", "DejaVu Sans", "--size", "1.5",
                 "--text", "A", "-o", "@out.fnt"},
                option, std::move(value));
}

std::vector<std::string> New(const std::string& option, std::optional<std::string> value) {
    return With(
        {"new", "--font", "DejaVu Sans", "--height", "19", "--chars", "AB", "-o", "@out.fnt"},
        option, std::move(value));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CliFailureTest,
    ::testing::Values(
        FailureCase{"MissingFile", {"log", "@missing.fnt"}, 1, "Невозможно открыть файл!"},
        FailureCase{"DamagedFile", {"log", "@short.fnt"}, 1, "Файл повреждён"},
        FailureCase{"ResaveIntoMissingFolder",
                    {"resave", WorkedExample, "@no/such/dir/out.fnt"},
                    1,
                    "Невозможно открыть файл для сохранения!"},
        FailureCase{"NoCommand", {}, 2, "Usage: zarnik-fnt COMMAND"},
        FailureCase{"UnknownCommand", {"frobnicate"}, 2, "unknown command 'frobnicate'"},
        FailureCase{"LogWithoutFile", {"log"}, 2, "Usage: zarnik-fnt log FILE"},
        FailureCase{
            "ResaveWithOneFile", {"resave", "@short.fnt"}, 2, "Usage: zarnik-fnt resave IN OUT"},

        FailureCase{"InfoWithoutFile", {"info", "--json"}, 2, "Usage: zarnik-fnt info FILE"},
        FailureCase{
            "InfoUnknownOption", {"info", WorkedExample, "--xml"}, 2, "Unknown option 'xml'"},
        FailureCase{"InfoMissingFile", {"info", "@missing.fnt"}, 1, "Невозможно открыть файл!"},

        FailureCase{"RenderWithoutOutput", {"render", WorkedExample}, 2, "render needs -o"},
        FailureCase{"RenderScaleZero",
                    {"render", WorkedExample, "-o", "@out.png", "--scale", "0"},
                    2,
                    "--scale takes a whole number from 1 to 64"},
        FailureCase{
            "RenderDamagedFile", {"render", "@short.fnt", "-o", "@out.png"}, 1, "Файл повреждён"},
        FailureCase{"RenderSheetTooLarge",
                    {"render", "@wide.fnt", "-o", "@out.png"},
                    1,
                    "larger than 32767 pixels a side"},
        FailureCase{"RenderIntoMissingFolder",
                    {"render", WorkedExample, "-o", "@no/dir/s.png"},
                    1,
                    "s.png was not written: No such file or directory"},

        FailureCase{"CaptureWithoutText", Capture("--text", std::nullopt), 2,
                    "capture needs --text"},
        FailureCase{"CaptureFourCharacters", Capture("--text", "ABCD"), 2,
                    "--text holds 4 characters; the test symbol has at most 3"},
        FailureCase{"CaptureGlyphZero", Capture("--glyph", "0"), 2, "--glyph takes"},
        FailureCase{"CaptureQuarterPoint", Capture("--size", "10.25"), 2, "--size takes"},
        FailureCase{"CaptureTextNotUtf8", Capture("--text", "\xD0"), 2, "not valid UTF-8"},
        FailureCase{"CaptureDamagedFile",
                    {"capture", "@short.fnt", "--glyph", "1", "--font", "DejaVu Sans", "--size",
                     "1.5", "--text", "A", "-o", "@out.fnt"},
                    1,
                    "Файл повреждён"},
        FailureCase{"CaptureGlyphBeyondTheFont", Capture("--glyph", "3"), 1,
                    "has 2 glyphs; there is no glyph 3"},
        FailureCase{"CaptureFamilyNotInstalled", Capture("--font", "No Such Family"), 1,
                    "the font family 'No Such Family' is not installed"},
        FailureCase{"CaptureHeightDiffers", Capture("--size", "12"), 1,
                    "but the font's Height is 2"},
        FailureCase{"CaptureEmptyOutputName", Capture("-o", ""), 2, "capture needs -o"},
        FailureCase{"CaptureIntoMissingFolder", Capture("-o", "@no/dir/out.fnt"), 1,
                    "Невозможно открыть файл для сохранения!"},

        FailureCase{"NewWithoutChars", New("--chars", std::nullopt), 2, "new needs --chars"},
        FailureCase{"NewWithAFile",
                    {"new", "@short.fnt", "--font", "DejaVu Sans", "--height", "19", "--chars",
                     "AB", "-o", "@out.fnt"},
                    2,
                    "new takes no FILE"},
        FailureCase{"NewHeightZero", New("--height", "0"), 2, "--height takes"},
        FailureCase{"NewWidthNegative", New("--width", "-1"), 2, "--width takes"},
        FailureCase{"NewEmptyChars", New("--chars", ""), 2, "--chars gives no character"},
        FailureCase{"NewRangeBackwards", New("--chars", "U+007E-U+0020"), 2, "runs backwards"},
        FailureCase{"NewMoreThan223Chars", New("--chars", "U+0020-U+0100"), 2,
                    "--chars gives 225 characters; a font holds at most 223"},
        FailureCase{"NewFamilyNotInstalled", New("--font", "No Such Family"), 1,
                    "the font family 'No Such Family' is not installed"},
        FailureCase{"NewNoSizeHasTheHeight", New("--height", "5000"), 1,
                    "no size of DejaVu Sans from 0.5 to 400 pt has a line height of 5000 pixels"},
        FailureCase{"NewIntoMissingFolder", New("-o", "@no/dir/out.fnt"), 1,
                    "Невозможно открыть файл для сохранения!"}),
    CaseName{});

TEST(CliTest, ResaveFailureLeavesTheTargetAlone) {
    ScratchFolder folder;
    WriteFileBytes(folder / "short.fnt", {1, 2, 3});
    WriteFileBytes(folder / "out.fnt", {7, 7});
    const CliRun run =
        RunCli(folder, {"resave", (folder / "short.fnt").string(), (folder / "out.fnt").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ReadFileBytes(folder / "out.fnt"), (Bytes{7, 7}));
}

TEST(CliTest, HelpDescribesEveryCommand) {
    ScratchFolder folder;
    const CliRun overview = RunCli(folder, {"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    for (const char* command : {"info", "log", "resave", "render", "capture", "new"}) {
        EXPECT_NE(overview.out.find(std::string("  ") + command), std::string::npos) << command;
        const CliRun help = RunCli(folder, {command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find(std::string("Usage: zarnik-fnt ") + command), std::string::npos);
    }
}

} // namespace
} // namespace zarnik::testing
