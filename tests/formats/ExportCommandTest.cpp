// zarnik-fnt export on the command line: the format from OUT's name, the defaults, and every
// kind of bad input with its exit status and message; OUT is never left half-written.
#include "CaseName.hpp"
#include "CliRun.hpp"
#include "ExportTestSupport.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {

namespace {

// One run of the command. An argument that starts with @ names a file in the test's scratch
// folder.
struct CommandCase {
    std::string name;
    std::vector<std::string> arguments;
    // 0 when OUT is written, 2 when an argument is refused, 1 when the arguments are accepted but
    // a file or a glyph stops the export. An --ascent of 9 counts as a refused argument, although
    // it is wrong only against the Height 8 of the font.
    int exitCode;
    // In standard error; in OUT when it is written.
    std::string message;
    // The default lets the rows that expect a refusal leave it out; an empty text means OUT is not
    // looked at.
    std::string written = {};
};

// Has to stay in the namespace of CommandCase, where GoogleTest finds it by argument-dependent
// lookup and prints the row's name for a failed case.
void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << row.name;
}

class ExportCommandTest : public ::testing::TestWithParam<CommandCase> {
protected:
    // Runs before every row, each with a fixture object of its own, so no row sees the files
    // another one wrote.
    void SetUp() override {
        WriteFileBytes(folder_ / "small.fnt", FileBytesOf(SmallFont(12, 8, 5)));
        std::vector<GlyphRecord> glyphs;
        // Only the second glyph is 300 pixels wide. The messages count glyphs from 1, hence "glyph
        // 2", and its advance is 0 + 300 + 1 = 301. The narrow glyphs around it show that the
        // right one is named.
        for (int i = 0; i < 3; ++i) {
            glyphs.push_back(InkedGlyph(i, i == 1 ? 300 : 4, 8, 0, 1));
        }
        WriteFileBytes(folder_ / "wide.fnt", FileBytesOf(DocumentOf({8, 300, 0, 0, 0}, glyphs)));
        // An OUT that already exists. Most refused rows name it, so a run that opened or emptied
        // OUT before finding the error would lose this text.
        WriteText(folder_ / "kept.h", "what was there");
    }

    ScratchFolder folder_;
};

TEST_P(ExportCommandTest, WritesOrRefuses) {
    const CommandCase& row = GetParam();
    const CliRun run = RunCli(folder_, row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    if (!row.message.empty()) {
        // Searches for a part of the text, so a row need not spell out the folder's path or the
        // rest of the message. A row with an empty message says nothing about standard error.
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    }
    if (!row.written.empty()) {
        // Takes OUT from the fourth argument and drops its @. A row that sets written must
        // therefore keep the order export, FONT, -o, OUT, with further options after them.
        const std::string out = FileText(folder_ / row.arguments[3].substr(1));
        EXPECT_NE(out.find(row.written), std::string::npos) << out.substr(0, 400);
    }
    // After a failure the old file must be whole and no .tmp file may remain, also in the rows
    // whose OUT is another name.
    if (row.exitCode != 0) {
        EXPECT_EQ(FileText(folder_ / "kept.h"), "what was there");
        for (const std::string& entry : folder_.Entries()) {
            EXPECT_FALSE(entry.ends_with(".tmp")) << entry;
        }
    }
}

// The extension picks the format, in either case of letters; as .c means the file's bytes, lvgl
// needs --format. The default map's 223 characters less 12 glyphs leave the 211 of the warning,
// and the ten digits leave 2 of 12 glyphs without a code. A name made from OUT is repaired, so
// "8px-font v2" becomes font_8px_font_v2, while a bad --name such as "9px" is refused. The limits
// are tried from both sides: --ascent 8 passes and 9 does not, --threshold 15 passes and 0 and 16
// do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCommandTest,
    ::testing::Values(
        CommandCase{"HeaderIsGfx",
                    {"export", "@small.fnt", "-o", "@font8.h"},
                    0,
                    "",
                    "const GFXfont font8 PROGMEM = {(uint8_t *)font8Bitmaps"},
        CommandCase{"CIsTheFileBytes",
                    {"export", "@small.fnt", "-o", "@small.c"},
                    0,
                    "",
                    "const uint32_t small_offsets[12] = {"},
        CommandCase{"BdfWithItsMap",
                    {"export", "@small.fnt", "-o", "@small.bdf"},
                    0,
                    "warning: the map has 211 characters more than the 12 glyphs",
                    "ZARNIK_MAP \"cp1251\"\nENDPROPERTIES\nCHARS 12\n"},
        CommandCase{"PngByExtensionUppercase",
                    {"export", "@small.fnt", "-o", "@SHEET.PNG"},
                    0,
                    "",
                    "zarnik-font 1\nheader 8 5 1 2 3\n"},
        CommandCase{"LvglOnlyByFormat",
                    {"export", "@small.fnt", "-o", "@ui.c", "--format", "lvgl", "--map", "digits"},
                    0,
                    "warning: 2 glyphs have no code in the map; left out of lvgl",
                    "const lv_font_t ui = {"},
        CommandCase{
            "Bdf1ByFormat",
            {"export", "@small.fnt", "-o", "@mono.bdf", "--format", "bdf1", "--threshold", "15"},
            0,
            "",
            "STARTFONT 2.1\n"},
        CommandCase{"NameFromOutMadeIdentifier",
                    {"export", "@small.fnt", "-o", "@8px-font v2.h"},
                    0,
                    "",
                    "const GFXfont font_8px_font_v2 PROGMEM"},
        CommandCase{"NameGiven",
                    {"export", "@small.fnt", "-o", "@x.c", "--name", "Mono_8"},
                    0,
                    "",
                    "const uint8_t Mono_8["},
        CommandCase{"AscentGiven",
                    {"export", "@small.fnt", "-o", "@a.bdf", "--ascent", "8"},
                    0,
                    "",
                    "FONT_ASCENT 8\nFONT_DESCENT 0\n"},
        CommandCase{"UnknownExtension",
                    {"export", "@small.fnt", "-o", "@font.txt"},
                    2,
                    "OUT's extension names no format"},
        CommandCase{"UnknownFormat",
                    {"export", "@small.fnt", "-o", "@font.c", "--format", "ttf"},
                    2,
                    "unknown --format 'ttf'"},
        CommandCase{"NameNotIdentifier",
                    {"export", "@small.fnt", "-o", "@kept.h", "--name", "9px"},
                    2,
                    "--name '9px' is not a C identifier"},
        CommandCase{"NameKeyword",
                    {"export", "@small.fnt", "-o", "@kept.h", "--name", "static"},
                    2,
                    "is not a C identifier"},
        CommandCase{"AscentBeyondHeight",
                    {"export", "@small.fnt", "-o", "@kept.h", "--ascent", "9"},
                    2,
                    "--ascent 9 is beyond the font's Height 8"},
        CommandCase{"AscentNegative",
                    {"export", "@small.fnt", "-o", "@kept.h", "--ascent", "-1"},
                    2,
                    "--ascent takes a whole number"},
        CommandCase{"ThresholdZero",
                    {"export", "@small.fnt", "-o", "@kept.h", "--threshold", "0"},
                    2,
                    "--threshold takes a whole number from 1 to 15"},
        CommandCase{"ThresholdSixteen",
                    {"export", "@small.fnt", "-o", "@kept.h", "--threshold", "16"},
                    2,
                    "--threshold takes a whole number from 1 to 15"},
        CommandCase{"MapRefused",
                    {"export", "@small.fnt", "-o", "@kept.h", "--map", "U+0050-U+0040"},
                    2,
                    "--map: "},
        CommandCase{"NoOut", {"export", "@small.fnt"}, 2, "-o OUT is missing"},
        CommandCase{"TwoFonts",
                    {"export", "@small.fnt", "@wide.fnt", "-o", "@kept.h"},
                    2,
                    "export takes exactly one FONT"},
        CommandCase{"OutInMissingFolder",
                    {"export", "@small.fnt", "-o", "@none/small.bdf"},
                    1,
                    "none/small.bdf: cannot be written: No such file or directory"},
        CommandCase{"FontMissing",
                    {"export", "@missing.fnt", "-o", "@kept.h"},
                    1,
                    "missing.fnt: No such file or directory"},
        CommandCase{"GlyphTooWideForGfx",
                    {"export", "@wide.fnt", "-o", "@kept.h"},
                    1,
                    "wide.fnt: glyph 2 (300 x 8 pixels, SpaceLeft 0, advance 301) does not fit "
                    "gfx"},
        CommandCase{"GlyphTooWideForLvgl",
                    {"export", "@wide.fnt", "-o", "@kept.h", "--format", "lvgl"},
                    1,
                    "wide.fnt: glyph 2 (300 x 8 pixels"}),
    CaseName{});

// Help is a success: status 0, with the text on standard output and no font needed. A row of 3
// bytes holds 6 nibbles, so a glyph 5 pixels wide has one beyond its width, and the help must say
// what becomes of it.
TEST(ExportCommandHelpTest, SaysTheNibblesBeyondTheWidthAreBlankInBdf) {
    ScratchFolder folder;
    const CliRun run = RunCli(folder, {"export", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("are written blank"), std::string::npos) << run.out;
}

} // namespace

} // namespace zarnik::testing
