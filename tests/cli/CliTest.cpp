/*
 * Runs the built zarnik-fnt as a separate process and checks what a caller can observe: the exit
 * code, both streams and the files left in a scratch folder. A refused command line ends with 2, a
 * file or font that cannot be used ends with 1, and a font cut short inside a later glyph ends
 * with 0 and a warning. With, Capture and New build a failing command line by changing one option
 * of a valid one. The runs near the end take odd file names and the help options.
 */
#include "CliRun.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace zarnik::testing {
namespace {

TEST(CliTest, LogPrintsTheStructureLogOfTheFile) {
    ScratchFolder folder;
    const CliRun run = RunCli(folder, {"log", FontDataFile("two-glyph.fnt")});
    EXPECT_EQ(run.exitCode, 0);
    // The log is compared byte for byte with a stored file, so a change of one word in the log
    // needs a new golden file.
    EXPECT_EQ(run.out, FileText(FontDataFile("two-glyph.load.log")));
    EXPECT_EQ(run.err, "");
}

TEST(CliTest, ResaveWritesACopyAndPrintsTheLinesOfBothSteps) {
    ScratchFolder folder;
    const CliRun run =
        RunCli(folder, {"resave", FontDataFile("two-glyph.fnt"), (folder / "copy.fnt").string()});
    EXPECT_EQ(run.exitCode, 0);
    // The load lines come first, then the save lines, in the order of the two steps.
    EXPECT_EQ(run.out, FileText(FontDataFile("two-glyph.load.log")) +
                           FileText(FontDataFile("two-glyph.save.log")));
    EXPECT_EQ(ReadFileBytes(folder / "copy.fnt"), TwoGlyphFont());
}

TEST(CliTest, OutputThatCannotBeWrittenIsAFailure) {
    ScratchFolder folder;
    // RunCli sends standard output to a file, so this test builds its own command line. On Linux a
    // write to /dev/full fails as if the disk were full, and the program must turn that into exit
    // code 1 and a message, even though the font itself can be read.
    const std::string command = std::string(ZARNIK_FNT) + " log '" + FontDataFile("two-glyph.fnt") +
                                "' >/dev/full 2>'" + (folder / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(FileText(folder / "stderr"), "zarnik-fnt: standard output: could not be written\n");
}

TEST(CliTest, CutShortFileIsReadWithAWarning) {
    ScratchFolder folder;
    Bytes bytes = TwoGlyphFont();
    // Without its last byte the second glyph is incomplete. The first is still whole, so the run
    // counts as a success and the loss is told on standard error.
    bytes.resize(bytes.size() - 1);
    WriteFileBytes(folder / "cut.fnt", bytes);
    const CliRun run = RunCli(folder, {"log", (folder / "cut.fnt").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "zarnik-fnt: " + (folder / "cut.fnt").string() +
                           ": the file ends inside glyph 2; the 1 glyph before it can be used\n");
}

// A usage error says what is wrong and where the command's help is, and no more.
struct UsageErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    // The whole of standard error, newline included, where errorMentions in the table of failures
    // is a part of it.
    const char* err;
    friend void PrintTo(const UsageErrorCase& row, std::ostream* out) { *out << row.name; }
};

class UsageErrorTest : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(UsageErrorTest, TellsTheProblemAndWhereTheHelpIs) {
    ScratchFolder folder;
    const CliRun run = RunCli(folder, GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().err);
}

// 400 points are 400 x 96 / 72 = 533.3 pixels, hence the two limits. The rows keep a pointer into
// this string, so it has to outlive them as a namespace-scope object; a temporary would leave them
// dangling.
const std::string SizeProblem =
    "zarnik-fnt: --size takes a whole or half size in points up to 400, such as 12 or 10.5, or "
    "a size in pixels up to 533, such as 16px\nTry 'zarnik-fnt new --help'.\n";

// A row ends with the hint for the help that fits: that of the command when there is one, and the
// general help for an unknown command. The size rows hold values that a lenient parser would take:
// a leading blank, +12, and 1e1, which is 10 to a floating-point parser. No row creates x.fnt, so
// info with --xml also shows that the option is refused before the missing file is reported.
INSTANTIATE_TEST_SUITE_P(
    Commands, UsageErrorTest,
    ::testing::Values(
        UsageErrorCase{"LogWithoutFile",
                       {"log"},
                       "zarnik-fnt: log takes exactly one FILE\nTry 'zarnik-fnt log --help'.\n"},
        UsageErrorCase{"UnknownOption",
                       {"info", "@x.fnt", "--xml"},
                       "zarnik-fnt: Unknown option 'xml'.\nTry 'zarnik-fnt info --help'.\n"},
        UsageErrorCase{"UnknownCommand",
                       {"frobnicate"},
                       "zarnik-fnt: unknown command 'frobnicate'\nTry 'zarnik-fnt --help'.\n"},
        // Numbers are read alike: a blank before one is refused in every option.
        UsageErrorCase{
            "HeightWithABlank",
            {"new", "--height", " 16", "--font", "Liberation Sans", "--chars", "A", "-o", "@x.fnt"},
            "zarnik-fnt: --height takes a whole number of pixels from 1\nTry "
            "'zarnik-fnt new --help'.\n"},
        UsageErrorCase{"SizeWithABlank",
                       {"new", "--height", "16", "--size", " 12", "--font", "Liberation Sans",
                        "--chars", "A", "-o", "@x.fnt"},
                       SizeProblem.c_str()},
        UsageErrorCase{"SizeWithASign",
                       {"new", "--height", "16", "--size", "+12", "--font", "Liberation Sans",
                        "--chars", "A", "-o", "@x.fnt"},
                       SizeProblem.c_str()},
        UsageErrorCase{"SizeWithAnExponent",
                       {"new", "--height", "16", "--size", "1e1", "--font", "Liberation Sans",
                        "--chars", "A", "-o", "@x.fnt"},
                       SizeProblem.c_str()}),
    CaseName{});

// Values of any width stand in their own columns, right-aligned under their titles.
TEST(CliTest, InfoSizesTheColumnsOfItsTableFromTheValues) {
    ScratchFolder folder;
    // The lowest 32-bit value has eleven characters with its sign, more than the title SpaceLeft,
    // so it forces the columns to grow.
    const std::int32_t least = std::numeric_limits<std::int32_t>::min();
    WriteFileBytes(folder / "wide.fnt", FontBytes({2, 5, 0, 0, 0})
                                            .Glyph({1, 1, least, least, {0x10, 0x20}})
                                            .Glyph({4, 2, 3, -1, {1, 2, 3, 4}})
                                            .bytes());
    const CliRun run = RunCli(folder, {"info", "@wide.fnt"});
    EXPECT_EQ(run.exitCode, 0);
    const std::string title =
        "Glyph      Offset  WidthPixels  WidthBytes    SpaceLeft   SpaceRight    DataSize\n";
    // Title and rows are searched as one string, so nothing may stand between them. Offset is
    // where a glyph's data begins: 20 bytes of file header and 16 of glyph header give 36, and 36
    // + 2 + 16 = 54 for the second. DataSize is WidthBytes times the font's Height of 2, so 2 and
    // 4.
    EXPECT_NE(run.out.find(title +
                           "    1          36            1           1  -2147483648  -2147483648"
                           "           2\n"
                           "    2          54            4           2            3           -1"
                           "           4\n"),
              std::string::npos)
        << run.out;
}

TEST(CliTest, OnePixelIsSingular) {
    ScratchFolder folder;
    const CliRun run = RunCli(folder, {"new", "--height", "1", "--size", "1px", "--font",
                                       "Liberation Sans", "--chars", "A", "-o", "@x.fnt"});
    EXPECT_NE(run.err.find("Liberation Sans at 1 pixel has"), std::string::npos) << run.err;
    // The second search makes sure that the plural does not turn up elsewhere in the message. No
    // exit code is checked, since the wording is what counts here.
    EXPECT_EQ(run.err.find("1 pixels"), std::string::npos) << run.err;
}

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    // 2 for a command line that is refused, 1 for a file, folder or font that lets a valid command
    // line down.
    int exitCode;
    const char* errorMentions;
    friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }
};

class CliFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Every run may name these files; out.fnt and out.png stand for an earlier output.
void WriteFixtures(const ScratchFolder& folder) {
    WriteFileBytes(folder / "short.fnt", {1, 2, 3});
    // 40000 pixels of data in a row: wider than a sheet may be.
    WriteFileBytes(folder / "wide.fnt",
                   FontBytes({1, 0, 0, 0, 0}).Glyph({40000, 20000, 0, 0, Bytes(20000)}).bytes());
    // Cells of 63 x 16 pixels by 264 x 16 make a sheet of 32017 x 4239 pixels or so: over 128 M.
    WriteFileBytes(folder / "large.fnt",
                   FontBytes({264, 0, 0, 0, 0}).Glyph({125, 63, 0, 0, Bytes(63 * 264)}).bytes());
    // Two bytes that are neither a font nor a picture, so that a real output written to these
    // names shows as a change.
    WriteFileBytes(folder / "out.fnt", {7, 7});
    WriteFileBytes(folder / "out.png", {7, 7});
    const std::string_view bdf = "STARTFONT 2.1\nFONT -misc-fixed-medium-r-normal--13-120\n";
    WriteFileBytes(folder / "font.bdf", Bytes(bdf.begin(), bdf.end()));
    // ASSERT_EQ returns from this function alone and needs it to be void. The test that called it
    // goes on, and then fails on the entries that are missing.
    ASSERT_EQ(::mkfifo((folder / "fifo.fnt").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir.fnt");
}

TEST_P(CliFailureTest, ExitsWithItsCodeSaysWhyAndWritesNothing) {
    ScratchFolder folder;
    WriteFixtures(folder);
    // RunCli waits for the program to end, so a run that opened fifo.fnt with a plain blocking
    // open would hang here instead of failing.
    const CliRun run = RunCli(folder, GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().errorMentions), std::string::npos) << run.err;
    // A refused command line prints nothing on standard output. For exit code 1 nothing is asked
    // of that stream here.
    if (run.exitCode == 2) {
        EXPECT_EQ(run.out, "");
    }
    // The exact list of names catches leftovers too, such as a temporary file or a half-written
    // output. stdout and stderr are in it because RunCli makes them.
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"dir.fnt", "fifo.fnt", "font.bdf", "large.fnt", "out.fnt",
                                        "out.png", "short.fnt", "stderr", "stdout", "wide.fnt"}));
    // The list shows names alone, so the contents of the earlier outputs are compared as well.
    EXPECT_EQ(ReadFileBytes(folder / "out.fnt"), (Bytes{7, 7}));
    EXPECT_EQ(ReadFileBytes(folder / "out.png"), (Bytes{7, 7}));
}

// A complete path to the golden data, so it goes on the command line without the @ of the scratch
// folder.
const std::string TwoGlyph = FontDataFile("two-glyph.fnt");

// The arguments with an option's value replaced, or the option left out when its value is none.
std::vector<std::string> With(std::vector<std::string> arguments, const std::string& option,
                              std::optional<std::string> value) {
    const auto place = std::find(arguments.begin(), arguments.end(), option);
    if (!value) {
        // Removes the option together with its value. The option has to be in the list: at its end
        // there are no two elements to erase.
        arguments.erase(place, place + 2);
    } else if (place == arguments.end()) {
        // An option that the valid command lacks is added at the end with its value, as
        // New("--width", "-1") does.
        arguments.insert(arguments.end(), {option, *value});
    } else {
        *(place + 1) = *value;
    }
    return arguments;
}

// DejaVu Sans has the two-glyph font's Height of 2 at 1.5 points.
std::vector<std::string> Capture(const std::string& option, std::optional<std::string> value) {
    // The command succeeds as it stands, as the file name tests below show with a copy of the same
    // font, so the one changed option is the cause of the failure. Capture("--size", "12"), for
    // example, puts 12 in place of 1.5 and so asks for another line height.
    return With({"capture", TwoGlyph, "--glyph", "1", "--font", "DejaVu Sans", "--size", "1.5",
                 "--text", "A", "-o", "@out.fnt"},
                option, std::move(value));
}

std::vector<std::string> New(const std::string& option, std::optional<std::string> value) {
    // New("--chars", std::nullopt) leaves out --chars and its AB, while New("--height", "0") puts
    // 0 in place of 19.
    return With(
        {"new", "--font", "DejaVu Sans", "--height", "19", "--chars", "AB", "-o", "@out.fnt"},
        option, std::move(value));
}

// The sheet rows follow from WriteFixtures. At scale 1 the wide font needs 640017 pixels, which is
// 16 x 40000 + 17 and far over the 32767 of a side. At scale 16 the large font needs 16 x 125 x 16
// + 17 = 32017, which still fits a side, so it is the total, about 32017 x 4239 = 135.7 million
// pixels, that breaks the budget of 134217728. These messages are checked by two rows each, one
// for the start and one for the end, which leaves the sheet's height open.
INSTANTIATE_TEST_SUITE_P(
    Failures, CliFailureTest,
    ::testing::Values(
        FailureCase{
            "MissingFile", {"log", "@missing.fnt"}, 1, "missing.fnt: No such file or directory"},
        FailureCase{"DamagedFile",
                    {"log", "@short.fnt"},
                    1,
                    "short.fnt: the file is shorter than the 20-byte header; nothing was read"},
        FailureCase{"LogFifo",
                    {"log", "@fifo.fnt"},
                    1,
                    "fifo.fnt: is a FIFO (named pipe), not a regular file"},
        FailureCase{
            "LogDirectory", {"log", "@dir.fnt"}, 1, "dir.fnt: is a directory, not a regular file"},
        FailureCase{"ResaveFifo",
                    {"resave", "@fifo.fnt", "@new.fnt"},
                    1,
                    "fifo.fnt: is a FIFO (named pipe), not a regular file"},
        FailureCase{"ResaveIntoMissingFolder",
                    {"resave", TwoGlyph, "@no/such/dir/out.fnt"},
                    1,
                    "out.fnt: cannot be written: No such file or directory; nothing was written"},
        FailureCase{"ResaveOntoAFifo",
                    {"resave", TwoGlyph, "@fifo.fnt"},
                    1,
                    "fifo.fnt: is a FIFO (named pipe), not a regular file; nothing was written"},
        FailureCase{"ResaveOntoADirectory",
                    {"resave", TwoGlyph, "@dir.fnt"},
                    1,
                    "dir.fnt: is a directory, not a regular file; nothing was written"},
        FailureCase{"ResaveIntoEmptyName", {"resave", TwoGlyph, ""}, 2, "neither of them empty"},
        FailureCase{"ResaveUnknownOption",
                    {"resave", "--force", TwoGlyph, "@new.fnt"},
                    2,
                    "Unknown option 'force'"},
        FailureCase{"NoCommand", {}, 2, "Usage: zarnik-fnt COMMAND"},
        FailureCase{"UnknownCommand", {"frobnicate"}, 2, "unknown command 'frobnicate'"},
        FailureCase{"LogWithoutFile",
                    {"log"},
                    2,
                    "log takes exactly one FILE\nTry 'zarnik-fnt log --help'.\n"},
        FailureCase{"ResaveWithOneFile",
                    {"resave", "@short.fnt"},
                    2,
                    "resave takes IN and OUT\nTry 'zarnik-fnt resave --help'.\n"},

        FailureCase{"InfoWithoutFile",
                    {"info", "--json"},
                    2,
                    "info takes exactly one FILE\nTry 'zarnik-fnt info --help'.\n"},
        FailureCase{"InfoUnknownOption", {"info", TwoGlyph, "--xml"}, 2, "Unknown option 'xml'"},
        FailureCase{
            "InfoOfABdfFont",
            {"info", "@font.bdf"},
            1,
            "font.bdf: does not look like a Zarnik font: it is a BDF font; nothing was read"},
        FailureCase{
            "ResaveOfABdfFont",
            {"resave", "@font.bdf", "@new.fnt"},
            1,
            "font.bdf: does not look like a Zarnik font: it is a BDF font; nothing was read"},
        FailureCase{"InfoMissingFile",
                    {"info", "@missing.fnt"},
                    1,
                    "missing.fnt: No such file or directory"},
        FailureCase{"InfoFifo",
                    {"info", "@fifo.fnt"},
                    1,
                    "fifo.fnt: is a FIFO (named pipe), not a regular file"},

        FailureCase{"RenderWithoutOutput", {"render", TwoGlyph}, 2, "render needs -o"},
        FailureCase{"RenderScaleZero",
                    {"render", TwoGlyph, "-o", "@out.png", "--scale", "0"},
                    2,
                    "--scale takes a whole number from 1 to 64"},
        FailureCase{"RenderDamagedFile",
                    {"render", "@short.fnt", "-o", "@out.png"},
                    1,
                    "short.fnt: the file is shorter than the 20-byte header"},
        FailureCase{"RenderFifo",
                    {"render", "@fifo.fnt", "-o", "@out.png"},
                    1,
                    "fifo.fnt: is a FIFO (named pipe), not a regular file"},
        FailureCase{"RenderSheetTooWide",
                    {"render", "@wide.fnt", "-o", "@out.png"},
                    1,
                    "wide.fnt: the sheet at scale 1 would be 640017 x "},
        FailureCase{"RenderSheetSideLimitIsGiven",
                    {"render", "@wide.fnt", "-o", "@out.png"},
                    1,
                    " pixels, more than 32767 pixels a side; nothing was written"},
        FailureCase{"RenderSheetBeyondTheBudget",
                    {"render", "@large.fnt", "-o", "@out.png", "--scale", "16"},
                    1,
                    "large.fnt: the sheet at scale 16 would be 32017 x "},
        FailureCase{"RenderSheetBudgetIsGiven",
                    {"render", "@large.fnt", "-o", "@out.png", "--scale", "16"},
                    1,
                    "more than the budget of 134217728 pixels (128 M); nothing was written"},
        FailureCase{"RenderIntoMissingFolder",
                    {"render", TwoGlyph, "-o", "@no/dir/s.png"},
                    1,
                    "s.png: cannot be written: No such file or directory"},
        FailureCase{"RenderOntoADirectory",
                    {"render", TwoGlyph, "-o", "@dir.fnt"},
                    1,
                    "dir.fnt: is a directory, not a regular file"},
        FailureCase{"RenderOntoAFifo",
                    {"render", TwoGlyph, "-o", "@fifo.fnt"},
                    1,
                    "fifo.fnt: is a FIFO (named pipe), not a regular file"},

        FailureCase{"CaptureWithoutText", Capture("--text", std::nullopt), 2,
                    "capture needs --text"},
        FailureCase{"CaptureFourCharacters", Capture("--text", "ABCD"), 2,
                    "--text holds 4 characters; the test symbol has at most 3"},
        FailureCase{"CaptureGlyphZero", Capture("--glyph", "0"), 2, "--glyph takes"},
        FailureCase{"CaptureQuarterPoint", Capture("--size", "10.25"), 2, "--size takes"},
        FailureCase{"CaptureTextNotUtf8", Capture("--text", "\xD0"), 2,
                    "the value of --text is not valid UTF-8 text"},
        FailureCase{"CaptureFontNotUtf8", Capture("--font", "Deja\xFF"), 2,
                    "the value of --font is not valid UTF-8 text"},
        FailureCase{"CaptureDamagedFile",
                    {"capture", "@short.fnt", "--glyph", "1", "--font", "DejaVu Sans", "--size",
                     "1.5", "--text", "A", "-o", "@out.fnt"},
                    1,
                    "short.fnt: the file is shorter than the 20-byte header"},
        FailureCase{"CaptureFifo",
                    {"capture", "@fifo.fnt", "--glyph", "1", "--font", "DejaVu Sans", "--size",
                     "1.5", "--text", "A", "-o", "@out.fnt"},
                    1,
                    "fifo.fnt: is a FIFO (named pipe), not a regular file"},
        FailureCase{"CaptureGlyphBeyondTheFont", Capture("--glyph", "3"), 1,
                    "has 2 glyphs; there is no glyph 3"},
        FailureCase{"CaptureFamilyNotInstalled", Capture("--font", "No Such Family"), 1,
                    "the font family 'No Such Family' is not installed"},
        FailureCase{"CaptureHeightDiffers", Capture("--size", "12"), 1,
                    "but the font's Height is 2"},
        FailureCase{"CaptureEmptyOutputName", Capture("-o", ""), 2, "capture needs -o"},
        FailureCase{"CaptureIntoMissingFolder", Capture("-o", "@no/dir/out.fnt"), 1,
                    "out.fnt: cannot be written: No such file or directory"},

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
        FailureCase{"NewCharsNotUtf8", New("--chars", "A\xFF"), 2,
                    "the value of --chars is not valid UTF-8 text"},
        FailureCase{"NewMoreThan223Chars", New("--chars", "U+0020-U+0100"), 2,
                    "--chars gives 225 characters; a font holds at most 223"},
        FailureCase{"NewFamilyNotInstalled", New("--font", "No Such Family"), 1,
                    "the font family 'No Such Family' is not installed"},
        FailureCase{"NewNoSizeHasTheHeight", New("--height", "5000"), 1,
                    "no size of DejaVu Sans from 0.5 to 400 pt has a line height of 5000 pixels"},
        FailureCase{"NewIntoMissingFolder", New("-o", "@no/dir/out.fnt"), 1,
                    "out.fnt: cannot be written: No such file or directory"},
        FailureCase{"NewOntoADirectory", New("-o", "@dir.fnt"), 1,
                    "dir.fnt: is a directory, not a regular file; nothing was written"}),
    CaseName{});

TEST(CliTest, ResaveFailureLeavesTheTargetAlone) {
    ScratchFolder folder;
    WriteFileBytes(folder / "short.fnt", {1, 2, 3});
    WriteFileBytes(folder / "out.fnt", {7, 7});
    // The input is damaged and the target exists. resave has to find the damage before it touches
    // the target, or the earlier file would be lost.
    const CliRun run =
        RunCli(folder, {"resave", (folder / "short.fnt").string(), (folder / "out.fnt").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ReadFileBytes(folder / "out.fnt"), (Bytes{7, 7}));
}

TEST(CliTest, HelpDescribesEveryCommand) {
    ScratchFolder folder;
    const CliRun overview = RunCli(folder, {"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    // A new command has to be added here and to the same list in the last test; neither test
    // learns of it by itself.
    for (const char* command : {"info", "log", "resave", "render", "capture", "new", "import"}) {
        // Two blanks before the name ask for an indented entry in the list of commands, since a
        // name within a sentence has one blank before it.
        EXPECT_NE(overview.out.find(std::string("  ") + command), std::string::npos) << command;
        const CliRun help = RunCli(folder, {command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find(std::string("Usage: zarnik-fnt ") + command), std::string::npos);
    }
}

// File names are bytes: one that is not UTF-8, or that starts with a dash after "--", is a name
// like any other, for reading and for writing. "NAME" stands for a copy of the two-glyph font
// under a name that is not UTF-8; what each run writes is named in written.
struct FileNameCase {
    const char* name;
    std::vector<std::string> arguments;
    // Names in the folder, without the @ of the arguments. Empty for the commands that only print.
    std::vector<std::string> written;
    friend void PrintTo(const FileNameCase& row, std::ostream* out) { *out << row.name; }
};

class FileNameTest : public ::testing::TestWithParam<FileNameCase> {};

// FF and FE occur nowhere in valid UTF-8. The blank after them ends the hex escape and puts a
// blank into the name as well.
const std::string NotUtf8 = "\xFF\xFE font.fnt";

TEST_P(FileNameTest, IsUsedAsGiven) {
    ScratchFolder folder;
    WriteFileBytes(folder / NotUtf8, TwoGlyphFont());
    // A font whose name reads like the short help option. The rows that give it after -- must have
    // it treated as a file.
    WriteFileBytes(folder / "-h", TwoGlyphFont());
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "NAME") {
            argument = (folder / NotUtf8).string();
        }
    }
    // Names that start with a dash cannot be absolute, so these runs work in the folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back right after the run
    // and before the checks. Later tests then start from where they expect, and the scratch folder
    // is no longer the current one.
    std::filesystem::current_path(folder.path());
    const CliRun run = RunCli(folder, arguments);
    std::filesystem::current_path(previous);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& name : GetParam().written) {
        // Shows that the output got exactly the name asked for; its contents are not looked at
        // here.
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    }
    // -h is an input or a bystander in each row, never an output.
    EXPECT_EQ(ReadFileBytes(folder / "-h"), TwoGlyphFont());
}

// After -- a leading dash no longer makes an option: resave -- -h --help reads the font -h and
// writes a file named --help. The value after -o is taken as it stands too, which is how render
// writes -o.png. The rows with a lone byte FF in the output name check that the name reaches the
// file system unconverted.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameTest,
    ::testing::Values(
        FileNameCase{"InfoNotUtf8", {"info", "NAME"}, {}},
        FileNameCase{"InfoJsonNotUtf8", {"info", "--json", "NAME"}, {}},
        FileNameCase{"LogNotUtf8", {"log", "NAME"}, {}},
        FileNameCase{"ResaveNotUtf8", {"resave", "NAME", "@\xFF.fnt"}, {"\xFF.fnt"}},
        FileNameCase{"RenderNotUtf8", {"render", "NAME", "-o", "@\xFF.png"}, {"\xFF.png"}},
        FileNameCase{"CaptureNotUtf8",
                     {"capture", "NAME", "--glyph", "1", "--font", "DejaVu Sans", "--size", "1.5",
                      "--text", "A", "-o", "@\xFF.fnt"},
                     {"\xFF.fnt"}},
        FileNameCase{
            "NewNotUtf8",
            {"new", "--font", "DejaVu Sans", "--height", "19", "--chars", "AB", "-o", "@\xFF.fnt"},
            {"\xFF.fnt"}},
        FileNameCase{"InfoHelpAfterTheEnd", {"info", "--", "-h"}, {}},
        FileNameCase{"LogHelpAfterTheEnd", {"log", "--", "-h"}, {}},
        FileNameCase{"ResaveHelpAfterTheEnd", {"resave", "--", "-h", "--help"}, {"--help"}},
        FileNameCase{"RenderHelpAfterTheEnd", {"render", "-o", "-o.png", "--", "-h"}, {"-o.png"}},
        FileNameCase{"CaptureHelpAfterTheEnd",
                     {"capture", "--glyph", "1", "--font", "DejaVu Sans", "--size", "1.5", "--text",
                      "A", "-o", "--help", "--", "-h"},
                     {"--help"}}),
    CaseName{});

TEST(CliTest, HelpBeforeTheEndOfOptionsIsHelpInEveryCommand) {
    ScratchFolder folder;
    for (const char* command : {"info", "log", "resave", "render", "capture", "new", "import"}) {
        // No -- comes before -h here, so it is the option. Neither a.fnt nor b.fnt exists, so
        // success also shows that help is answered before a missing file counts, and info, which
        // takes one FILE, does not complain about two.
        const CliRun help = RunCli(folder, {command, "@a.fnt", "-h", "@b.fnt"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find(std::string("Usage: zarnik-fnt ") + command), std::string::npos);
    }
    // Only the two files of RunCli, written over on each round, may be left.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"stderr", "stdout"}));
}

} // namespace
} // namespace zarnik::testing
