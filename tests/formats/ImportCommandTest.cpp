// zarnik-fnt import as a user runs it: what it writes, what it says, how it exits.
#include "CaseName.hpp"
#include "CliRun.hpp"
#include "FontDocument.hpp"
#include "StructureLog.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

const std::string TerminusCp1251 = ZARNIK_X11_MISC_FONTS "/ter-u16n_cp1251.pcf.gz";

// Checks the report first, then loads the written file back, so that the count and Height printed
// are also true of the font on disk.
TEST(ImportCommand, TerminusCp1251Gives223GlyphsOfHeight16) {
    ScratchFolder folder;
    const CliRun run =
        RunCli(folder, {"import", TerminusCp1251, "--map", "cp1251", "-o", "@ter16.fnt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (folder / "ter16.fnt").string() + ": 223 glyphs, Height 16\n");
    EXPECT_EQ(run.err, "");
    FontDocument document;
    MemoryStructureLog log;
    ASSERT_TRUE(document.LoadFont(folder / "ter16.fnt", log).Done());
    EXPECT_EQ(document.GlyphCount(), 223);
    EXPECT_EQ(document.Header(), (FontHeader{16, 8, 0, 0, 0}));
}

// Of the four characters in the map, A and the euro sign are found. The other two are listed in
// map order, and the run still succeeds because a missing character is a warning.
TEST(ImportCommand, MissingCharactersAreCountedWithTheFirstFew) {
    ScratchFolder folder;
    const CliRun run =
        RunCli(folder, {"import", TerminusCp1251, "--map", "AΩ€✓", "-o", "@out.fnt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "zarnik-fnt: " + TerminusCp1251 +
                           ": 2 characters are not in the font, left blank: U+03A9, U+2713\n");
}

// In arguments and message, @ stands for the scratch folder, whose path is known only at run time.
// message need only be the beginning of what is printed.
struct FailureCase {
    std::string name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

// Exit code 1 means the source could not be read as a font, 2 that the command line is wrong. The
// rows with a bad map or cell name plain.txt, which is no font either, so their code 2 shows that
// the option's mistake is the one reported.
const FailureCase FailureCases[] = {
    {"NotAFont",
     {"import", "@plain.txt", "-o", "@out.fnt"},
     1,
     "zarnik-fnt: @plain.txt: is not a BDF, PCF, PSF or PNG font\n"},
    {"Missing",
     {"import", "@absent", "-o", "@out.fnt"},
     1,
     "zarnik-fnt: @absent: No such file or directory\n"},
    {"Folder",
     {"import", "@", "-o", "@out.fnt"},
     1,
     "zarnik-fnt: @: is a directory, not a regular file\n"},
    {"NoOutput", {"import", "@plain.txt"}, 2, "zarnik-fnt: import needs -o\n"},
    {"TwoSources",
     {"import", "@plain.txt", "@plain.txt", "-o", "@out.fnt"},
     2,
     "zarnik-fnt: import takes one SOURCE\n"},
    {"BadMap",
     {"import", "@plain.txt", "--map", "U+0050-U+0041", "-o", "@out.fnt"},
     2,
     "zarnik-fnt: --map: "},
    {"BadCell",
     {"import", "@plain.txt", "--cell", "8by16", "-o", "@out.fnt"},
     2,
     "zarnik-fnt: --cell takes WxH"},
};

class ImportFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ImportFailure, IsToldAndWritesNothing) {
    const FailureCase& row = GetParam();
    ScratchFolder folder;
    WriteFileBytes(folder / "plain.txt", {'h', 'i', '\n'});
    const CliRun run = RunCli(folder, row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode);
    std::string message = row.message;
    // Each @ becomes the folder path with a slash, so a lone @ names the folder itself. The loop
    // ends only because the path put in contains no @.
    for (std::size_t at; (at = message.find('@')) != std::string::npos;) {
        message.replace(at, 1, folder.path().string() + "/");
    }
    EXPECT_TRUE(run.err.starts_with(message)) << run.err;
    // Holds for both exit codes: a failed import must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.fnt"));
}

INSTANTIATE_TEST_SUITE_P(Mistakes, ImportFailure, ::testing::ValuesIn(FailureCases), CaseName{});

} // namespace
} // namespace zarnik::testing
