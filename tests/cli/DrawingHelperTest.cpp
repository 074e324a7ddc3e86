// zarnik-fnt runs info, log and resave on its own and hands everything else to its drawing
// helper. A copy without the helper beside it shows both halves: the plain commands still work
// and print what the whole program prints, the others are refused with the reason.
#include "CliRun.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace zarnik::testing {
namespace {

struct LoneCase {
    const char* name;
    std::vector<std::string> arguments;
    // Whether the lone copy runs the command itself.
    bool plain;
    friend void PrintTo(const LoneCase& row, std::ostream* out) { *out << row.name; }
};

// Runs program with the arguments, "@name" standing for a file of the folder.
CliRun RunProgram(const ScratchFolder& folder, const std::filesystem::path& program,
                  const std::vector<std::string>& arguments) {
    std::string command = "'" + program.string() + "'";
    for (const std::string& argument : arguments) {
        command +=
            " '" +
            (argument.rfind("@", 0) == 0 ? (folder / argument.substr(1)).string() : argument) + "'";
    }
    command += " >'" + (folder / "stdout").string() + "' 2>'" + (folder / "stderr").string() +
               "' </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(folder / "stdout"),
            FileText(folder / "stderr")};
}

class DrawingHelperTest : public ::testing::TestWithParam<LoneCase> {};

TEST_P(DrawingHelperTest, PlainCommandsNeedNoHelperAndTheOthersSayItIsMissing) {
    ScratchFolder folder;
    WriteFileBytes(folder / "font.fnt", TwoGlyphFont());
    std::filesystem::create_directory(folder / "bin");
    const std::filesystem::path lone = folder / "bin" / "zarnik-fnt";
    std::filesystem::copy_file(ZARNIK_FNT, lone);

    const CliRun whole = RunProgram(folder, ZARNIK_FNT, GetParam().arguments);
    std::filesystem::remove(folder / "copy.fnt");
    const CliRun alone = RunProgram(folder, lone, GetParam().arguments);
    if (GetParam().plain) {
        EXPECT_EQ(alone.exitCode, whole.exitCode);
        EXPECT_EQ(alone.out, whole.out);
        EXPECT_EQ(alone.err, whole.err);
    } else {
        EXPECT_EQ(alone.exitCode, 1);
        EXPECT_EQ(alone.out, "");
        EXPECT_NE(alone.err.find("zarnik-fnt: cannot start " + (folder / "bin").string()),
                  std::string::npos)
            << alone.err;
        EXPECT_NE(alone.err.find(": No such file or directory\n"), std::string::npos) << alone.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, DrawingHelperTest,
    ::testing::Values(LoneCase{"Info", {"info", "@font.fnt"}, true},
                      LoneCase{"InfoJson", {"info", "--json", "@font.fnt"}, true},
                      LoneCase{"InfoHelp", {"info", "--help"}, true},
                      LoneCase{"Log", {"log", "@font.fnt"}, true},
                      LoneCase{"LogOfAMissingFile", {"log", "@missing.fnt"}, true},
                      LoneCase{"Resave", {"resave", "@font.fnt", "@copy.fnt"}, true},
                      LoneCase{"Render", {"render", "@font.fnt", "-o", "@sheet.png"}, false},
                      LoneCase{"Overview", {"--help"}, false},
                      LoneCase{"UnknownCommand", {"infos"}, false}),
    CaseName{});

} // namespace
} // namespace zarnik::testing
