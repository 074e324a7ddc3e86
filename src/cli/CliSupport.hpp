#pragma once

#include "MessageSink.hpp"
#include "StructureLog.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zarnik::cli {

enum ExitCode : int { Success = 0, FileFailed = 1, UsageError = 2 };

using Arguments = std::vector<std::string_view>;

// The messages a dialog would show, as plain lines on standard error.
class StderrMessages final : public MessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override;
};

void PrintLines(const MemoryStructureLog& log);

// Prints the usage text to standard error and returns UsageError.
int UsageFailure(std::string_view problem, std::string_view usage);

bool IsHelp(const Arguments& arguments);

} // namespace zarnik::cli
