#include "FontBytes.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace zarnik::testing {
namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CliRun RunCli(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    std::string command = Quoted(ZARNIK_FNT);
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    command += " >" + Quoted((folder / "stdout").string()) + " 2>" +
               Quoted((folder / "stderr").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(folder / "stdout"),
            FileText(folder / "stderr")};
}

std::string DataFile(const std::string& name) {
    return (std::filesystem::path(ZARNIK_FONT_TEST_DATA) / name).string();
}

TEST(CliTest, LogPrintsTheStructureLogOfTheFile) {
    ScratchFolder folder;
    const CliRun run = RunCli(folder, {"log", DataFile("worked-example.fnt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, FileText(DataFile("worked-example.load.log")));
    EXPECT_EQ(run.err, "");
}

TEST(CliTest, ResaveWritesACopyAndPrintsTheLinesOfBothSteps) {
    ScratchFolder folder;
    const CliRun run =
        RunCli(folder, {"resave", DataFile("worked-example.fnt"), (folder / "copy.fnt").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, FileText(DataFile("worked-example.load.log")) +
                           FileText(DataFile("worked-example.save.log")));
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

TEST_P(CliFailureTest, ExitsWithItsCodeAndSaysWhy) {
    ScratchFolder folder;
    WriteFileBytes(folder / "short.fnt", {1, 2, 3});
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().arguments) {
        if (argument.rfind("@", 0) == 0) {
            argument = (folder / argument.substr(1)).string();
        }
        arguments.push_back(argument);
    }
    const CliRun run = RunCli(folder, arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().errorMentions), std::string::npos) << run.err;
    if (run.exitCode == 2) {
        EXPECT_EQ(run.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CliFailureTest,
    ::testing::Values(
        FailureCase{"MissingFile", {"log", "@missing.fnt"}, 1, "Невозможно открыть файл!"},
        FailureCase{"DamagedFile", {"log", "@short.fnt"}, 1, "Файл повреждён"},
        FailureCase{"ResaveIntoMissingFolder",
                    {"resave", DataFile("worked-example.fnt"), "@no/such/dir/out.fnt"},
                    1,
                    "Невозможно открыть файл для сохранения!"},
        FailureCase{"NoCommand", {}, 2, "Usage: zarnik-fnt COMMAND"},
        FailureCase{"UnknownCommand", {"frobnicate"}, 2, "unknown command 'frobnicate'"},
        FailureCase{"LogWithoutFile", {"log"}, 2, "Usage: zarnik-fnt log FILE"},
        FailureCase{"ResaveWithOneFile", {"resave", "@short.fnt"}, 2,
                    "Usage: zarnik-fnt resave IN OUT"}),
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
    for (const char* command : {"log", "resave"}) {
        EXPECT_NE(overview.out.find(std::string("  ") + command), std::string::npos) << command;
        const CliRun help = RunCli(folder, {command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find(std::string("Usage: zarnik-fnt ") + command), std::string::npos);
    }
}

} // namespace
} // namespace zarnik::testing
