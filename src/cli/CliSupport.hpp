#pragma once

#include "StructureLog.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zarnik::cli {

enum ExitCode : int { Success = 0, FileFailed = 1, UsageError = 2 };

using Arguments = std::vector<std::string_view>;

void PrintLines(const MemoryStructureLog& log);

// Prints the problem and how to get the command's help (its name taken from the start of its
// usage text) to standard error, and returns UsageError.
int UsageFailure(std::string_view problem, std::string_view usage);

// Prints "zarnik-fnt: text" on standard error.
void Tell(std::string_view text);

// Tells the problem and returns FileFailed.
int Refusal(std::string_view problem);

// Flushes standard output; false after telling the user when it could not be written (a full
// disk, a closed pipe), so that a lost report never passes for success.
bool OutputWritten();

// Writes bytes to target through the safe save, so that a failure leaves an existing file as it
// was. False after telling the user why.
bool SaveBytes(const std::filesystem::path& target, std::string_view bytes);

} // namespace zarnik::cli
