/*
 * Runs a command through the shell for the tests and collects its exit code and output. Arguments
 * are quoted one by one into a command line, the streams are redirected to files in the scratch
 * folder, and those files are read once the command has ended. They stay in the folder, so a test
 * that lists it sees them.
 */
#include "CliRun.hpp"

#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace zarnik::testing {

namespace {

// Inside single quotes the shell takes each character as it is, apart from the quote itself, which
// has to leave and re-enter the quotes: it's becomes 'it'\''s'.
std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string CommandLine(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    std::string command = Quoted(ZARNIK_FNT);
    for (std::string argument : arguments) {
        if (argument.rfind("@", 0) == 0) {
            argument = (folder / argument.substr(1)).string();
        }
        command += " " + Quoted(argument);
    }
    return command;
}

// -1 stands for a shell that did not end by exiting, for example one killed by a signal.
int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs command with no input, its two streams caught in the folder's files of those names.
CliRun RunCaught(const ScratchFolder& folder, const std::string& command,
                 const std::string& outName, const std::string& errName) {
    const std::string caught = command + " >" + Quoted((folder / outName).string()) + " 2>" +
                               Quoted((folder / errName).string()) + " </dev/null";
    const int status = std::system(caught.c_str());
    return {ExitCode(status), FileText(folder / outName), FileText(folder / errName)};
}

} // namespace

CliRun RunCli(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    return RunCaught(folder, CommandLine(folder, arguments), "stdout", "stderr");
}

CliRun RunProgram(const ScratchFolder& folder, const std::vector<std::string>& argv) {
    std::string command;
    for (const std::string& argument : argv) {
        command += Quoted(argument) + " ";
    }
    return RunCaught(folder, command, "program.out", "program.err");
}

CliRun RunCliOnTerminal(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    // The command line is quoted once more as a whole, because script hands it to a shell of its
    // own. --return passes on the exit code of the command in place of script's.
    const std::string command = "script --quiet --return --command " +
                                Quoted(CommandLine(folder, arguments)) + " " +
                                Quoted((folder / "terminal").string()) + " </dev/null >/dev/null";
    const int status = std::system(command.c_str());
    return {ExitCode(status), FileText(folder / "terminal"), {}};
}

// A file that cannot be opened gives an empty string and no error.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FontDataFile(const std::string& name) {
    return (std::filesystem::path(ZARNIK_FONT_TEST_DATA) / name).string();
}

std::filesystem::path CliDataFile(const std::string& name) {
    return std::filesystem::path(ZARNIK_CLI_TEST_DATA) / name;
}

} // namespace zarnik::testing
