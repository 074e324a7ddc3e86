#pragma once

#include "FontBytes.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace zarnik::testing {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built zarnik-fnt with the arguments, its output caught in files of the folder.
// An argument "@name" stands for the file name in the folder.
CliRun RunCli(const ScratchFolder& folder, const std::vector<std::string>& arguments);

// The same on a pseudo-terminal, where standard error is a terminal; out holds both streams.
CliRun RunCliOnTerminal(const ScratchFolder& folder, const std::vector<std::string>& arguments);

// Runs the program argv[0] with the rest of argv as they are, its output caught in files of the
// folder.
CliRun RunProgram(const ScratchFolder& folder, const std::vector<std::string>& argv);

std::string FileText(const std::filesystem::path& path);

// A file of the font library's golden data.
std::string FontDataFile(const std::string& name);
// A golden file of these tests.
std::filesystem::path CliDataFile(const std::string& name);

} // namespace zarnik::testing
